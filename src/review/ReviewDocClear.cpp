// Clearing the review (command 22869) and emptying the document when it closes.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <model/ui/ShellFrame.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/review_ids.h>
#include <resources/reviewdoc_ids.h>
#include <review/views/TreeDBar.h>
#include <views/DefTable.h>

void ReviewDoc::OnClearReview()
{
    // A return of 0 stops the command with the review untouched.
    if (PromptSaveChanges(true) == 0)
        return;
    // Passing true preserves m_bMethSetPrepared; everything else is cleared alike.
    ClearReview(true);
    if (ShellFrame* main = ShellFrame::Get())
        main->OnReviewWindow();
}

void ReviewDoc::EmptyUndoRedo()
{
    m_undo.DeleteAll();
    m_redo.DeleteAll();
}

// Empties the review but leaves a usable document with an untitled method set and a default
// processing method, where DeleteContents leaves none. Throughout, views are told that an object
// is gone before it is deleted, and this order has to be kept.
void ReviewDoc::ClearReview(bool keep)
{
    CWaitCursor wait;
    if (CWnd* table = m_pSampleTableView.get()) {
        // Sent, so the table's frame has handled the close before its guard is reset. The commands
        // to the main window below are posted and wait in the message queue instead.
        if (CWnd* frame = table->GetParentFrame())
            frame->SendMessage(WM_CLOSE);
        m_pSampleTableView = CWnd::Guard();
    }
    if (!keep)
        m_bMethSetPrepared = 0;
    CWnd* mainWnd = AfxGetMainWnd();
    if (mainWnd != nullptr)
        mainWnd->PostMessage(WM_COMMAND, ID_CLOSE_REVIEW_WINDOWS);
    if (TreeDBar* navigator = GetNavigatorBar())
        navigator->Clear();
    if (m_pCurrentEntry != nullptr) {
        m_pCurrentEntry->m_nSelPeak = -1;
        int noPeak = 0;
        // The hint carries the address of a local variable, so a view must read the index during
        // the call and not keep the pointer.
        UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &noPeak);
        wait.Restore();
    }
    if (mainWnd != nullptr)
        mainWnd->PostMessage(WM_COMMAND, ID_REMOVE_SHOWN_SPECTRA);
    EmptyUndoRedo();
    // Set to null and announced before removal, so no view goes on showing an entry that is being
    // deleted.
    m_pCurrentEntry = nullptr;
    UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
    removeAllEntries();
    m_rows3D.DeleteAll();
    m_rows2D.DeleteAll(); // rows of entries that never had a result stay behind their entries
    // Repeated after the removal, so that whatever current entry the removal left is not kept.
    m_pCurrentEntry = nullptr;
    m_nInsertAt = -1;
    UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
    UpdateAllViews(nullptr, reviewhint::kRows3D);
    wait.Restore();

    m_entriesAside.DeleteAll();
    m_eLoadedClass = 0;
    m_loadedIds.clear();
    m_resultSetIds.clear();
    m_loadedResultIds.clear();
    // A named method set gives up its edit mark while the object still exists; an untitled one is
    // passed over.
    if (m_pMethSet && !IsUntitledMethodName(m_pMethSet->GetName()))
        m_pMethSet->UnMarkForEdit(1);
    m_pMethSet.reset();
    m_bMethSetModified = 0;
    m_bMethSetFresh = 0;
    m_bMethSetFollow = 0;
    m_bSpectralResults = 0;

    // Read before dropProcessingMethods sets m_pProcMeth to null, so the new default method has
    // the same processing type as the last one.
    const int processingType = m_pProcMeth != nullptr ? m_pProcMeth->processingType : kDefaultProcessingType;
    dropProcessingMethods();
    makeFreshMethodSet();
    m_bMethSetModified = 0;
    m_bMethSetFollow = 1;
    m_nUntitledCount = 1;
    makeDefaultProcMeth(processingType);
    RefreshMethodViews();

    m_pCurve = nullptr;
    m_bCurveChanged = 0;
    UpdateAllViews(nullptr, reviewhint::kCurve, static_cast<CalCurve*>(nullptr));
    wait.Restore();
    // The cache owns the calibration, so the pointer is cleared and the views told before
    // DumpCache.
    m_pCalib = nullptr;
    UpdateAllViews(nullptr, reviewhint::kCalibration, static_cast<Calib*>(nullptr));
    wait.Restore();
    m_calibCache.DumpCache();
    m_bCalibModified = 0;
    m_bCurveStale = 0;
    m_bEventDisplay = 0;
    m_injectionFacts.clear();
}

void ReviewDoc::dropProcessingMethods()
{
    for (int i = 0; i < m_procMethCache.GetSize(); ++i) {
        ProcMeth* method = m_procMethCache[i];
        // Only named methods with an edit holder are unmarked, and this must happen before the
        // cache deletes them.
        if (!method->GetEditHolder().IsEmpty() && !IsUntitledMethodName(method->GetName()))
            method->UnMarkForEdit(1);
    }
    m_procMethCache.DumpCache();
    m_modFlagsCache.DeleteAll();
    // Both pointers are borrowed from the caches just emptied and would dangle if they were kept.
    m_pProcMeth = nullptr;
    m_pModFlags = nullptr;
}

void ReviewDoc::makeFreshMethodSet()
{
    const CString untitled = Resources::string(AFX_IDS_UNTITLED);
    std::unique_ptr<Method> stored =
        Method::FetchPoly(Resources::string(IDS_TEMPLATE_METHOD_SET), Method::kMethodSet);
    // The type is tested before ownership moves: if the fetched method is no MethSet, stored still
    // owns and deletes it. A set made from the template has m_bMethSetFresh at 0, a bare new one
    // has 1.
    if (auto* templateSet = dynamic_cast<MethSet*>(stored.get())) {
        stored.release();
        m_pMethSet.reset(templateSet);
        m_pMethSet->MakeNewFromTemplate(untitled);
        m_bMethSetFresh = 0;
        return;
    }
    m_pMethSet = std::make_unique<MethSet>();
    m_pMethSet->SetName(untitled);
    m_bMethSetFresh = 1;
}

void ReviewDoc::makeDefaultProcMeth(int processingType)
{
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(processingType);
    method->SetName(Resources::string(AFX_IDS_UNTITLED));
    method->SetComment(CString());
    auto flags = std::make_unique<PMModFlags>();
    // The flags refer to the method by raw pointer, so the two caches have to be emptied together,
    // as dropProcessingMethods does.
    flags->m_pProcMeth = method.get();
    flags->m_bStored = 0;
    flags->SetModified(0);
    flags->m_nKind = PMModFlags::kClearedDefault;
    m_pModFlags = flags.get();
    m_pProcMeth = method.get();
    m_modFlagsCache.AddFlags(flags.release());
    m_procMethCache.Add(method.release());
}

void ReviewDoc::removeAllEntries()
{
    while (m_entries.GetSize() > 0) {
        const int before = m_entries.GetSize();
        // One call may remove a whole family, so the loop takes the first entry each time and
        // watches the size instead of counting an index.
        RemoveEntry(m_entries[0], true, false, false);
        if (m_entries.GetSize() == before) // an entry no family claims goes on its own
            deleteEntryFrom(m_entries[0], false);
    }
}

bool ReviewDoc::hasNothingLoaded() const
{
    return m_loadedIds.empty() && !m_pMethSet && m_pProcMeth == nullptr && m_entries.GetSize() == 0 &&
           m_entriesAside.GetSize() == 0;
}

void ReviewDoc::removeTempChromatograms()
{
    for (quint32 id : m_tempChromIds)
        ChromDB::RemoveUnusedTempChroms(id);
    // With the list emptied, a second call has nothing to remove.
    m_tempChromIds.clear();
}

void ReviewDoc::DeleteContents()
{
    // An empty document goes straight to the base class, without telling views or clearing caches.
    if (hasNothingLoaded()) {
        MDocument::DeleteContents();
        return;
    }
    CWaitCursor wait;
    m_pCurrentEntry = nullptr;
    UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
    wait.Restore();
    removeAllEntries();
    while (m_entriesAside.GetSize() > 0) {
        // The size check keeps the loop from running forever when RemoveEntry takes nothing away.
        const int before = m_entriesAside.GetSize();
        RemoveEntry(m_entriesAside[0], false, false, true);
        if (m_entriesAside.GetSize() == before) // an entry no family claims goes on its own
            m_entriesAside.DeleteAt(0);
    }
    // Runs after both entry lists are empty, so no entry is left that uses a temporary
    // chromatogram.
    removeTempChromatograms();
    m_rows2D.DeleteAll();
    m_rows3D.DeleteAll();
    EmptyUndoRedo();
    dropProcessingMethods();
    m_calibCache.DumpCache();
    m_injectionFacts.clear(); // the next project's injections may reuse these ids
    DropSpectra();
    m_pMethSet.reset();
    for (std::unique_ptr<DefTable>* def : tableDefs())
        def->reset();
    dropLayouts();
    m_spareEntry.m_pResult = nullptr;
    m_spareEntry.m_pChrom = nullptr;
    m_pSpareResult3D3.reset();
    m_pSpareResult3D4.reset();
    m_notifySink = {}; // the client's sink is released, so the client can end
    // The base class comes last, once the document's own data is gone.
    MDocument::DeleteContents();
}
