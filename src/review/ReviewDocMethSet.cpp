// The review's current method set: replacing it (the entries that show derived channels of the old set
// get copies of their own first, so none points into the destroyed set) and commands 22992, 22993, 22996.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <dialogs/MethodDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom3D.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/procmeth_ids.h>

namespace {

// Installs another method set in the review. NewMethodSet, OpenMethodSet and RevertMethodSet each
// obtain a replacement and hand it to SetMethodSet, which frees the old one; the first two ask
// about unsaved changes before that, the last does not. Entries may point at channel definitions
// inside the old set, so giveEntriesOwnDerivedChannels has to run while that set still lives.
// Since removing entries can take the current one away, m_pCurrentEntry is moved along and the
// views are told afterwards.
std::unique_ptr<MethSet> takeMethSet(std::unique_ptr<Method> method)
{
    if (dynamic_cast<MethSet*>(method.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<MethSet>(static_cast<MethSet*>(method.release()));
}

} // namespace

bool ReviewDoc::SaveMethodSetCallback()
{
    return SaveMethodSet(false, nullptr) != 0;
}

// True lets the caller replace the set. The question is about the current set alone; the incoming
// one is not looked at.
bool ReviewDoc::promptSaveMethodSet(const MethSet*)
{
    const bool answered =
        MethodDlg(IDS_METHOD_SET_DIALOG_TITLE)
            .SaveModified(m_pMethSet ? m_pMethSet->GetName() : CString(), m_bMethSetModified != 0,
                          [this] { return SaveMethodSetCallback(); });
    // The dialog may have changed the cursor; this brings back the wait cursor OpenMethodSet
    // holds.
    CWinApp::DoWaitCursorStatic(0);
    return answered;
}

ChromDB* ReviewDoc::currentSource3D() const
{
    ChromDB* shown = m_pCurrentEntry != nullptr ? m_pCurrentEntry->m_pChrom : nullptr;
    int row = -1;
    // A channel derived from 3D data goes by its source's id: the row holding that id is its source. A
    // stored derived channel has an id of its own and names its source's.
    if (shown != nullptr && !ModelDb::IsNull(shown->id) && m_rows3D.FindChromId(shown->id, &row))
        return dynamic_cast<Chrom3D*>(m_rows3D[row]->m_pChrom);
    // With a source row of id 12, a stored channel 40 whose origChanId is 12 misses on 40 above
    // and is found here.
    if (shown != nullptr && shown->derived != 0 && !ModelDb::IsNull(shown->origChanId) &&
        m_rows3D.FindChromId(shown->origChanId, &row))
        return dynamic_cast<Chrom3D*>(m_rows3D[row]->m_pChrom);
    return shown;
}

RvData* ReviewDoc::firstEntryOrSpare()
{
    if (m_entries.GetSize() > 0)
        return m_entries[0];
    if (m_rows3D.GetSize() > 0)
        if (auto* source = dynamic_cast<Chrom3D*>(m_rows3D[0]->m_pChrom))
            return FillSpareEntry(source, nullptr, nullptr);
    return nullptr;
}

void ReviewDoc::giveEntriesOwnDerivedChannels()
{
    ChromDB* const source = currentSource3D();
    bool changed = false;
    for (int i = 0; i < m_entries.GetSize();) {
        RvData* entry = m_entries[i];
        if (entry->m_pChrom == nullptr) {
            ++i;
            continue;
        }
        // Borrowed 3D data go with the set; a stored channel shown as itself is no such data and stays.
        if (entry->m_bOwnsChrom == 0 && entry->m_pChrom != entry->m_pChromDB) {
            // RemoveEntry can take out several entries or none, so the count decides: if it did
            // not shrink, i has to move on or the loop would never end.
            const int before = m_entries.GetSize();
            m_pCurrentEntry = RemoveEntry(entry, false, false, false);
            changed = true;
            if (m_entries.GetSize() == before)
                ++i; // an entry no family claims stays
            continue;
        }
        if (entry->m_pDerivedChan != nullptr && m_pMethSet->derivedChannels.Holds(entry->m_pDerivedChan)) {
            // The copy's address goes into the entry before the result takes the copy over; the
            // move does not change that address.
            auto copy = std::make_unique<Chan2DDerived>(*entry->m_pDerivedChan);
            // The result owns the entry's definition; without a result nothing could own a copy.
            entry->m_pDerivedChan = entry->m_pResult != nullptr ? copy.get() : nullptr;
            if (entry->m_pResult != nullptr)
                entry->m_pResult->derivedChannel = std::move(copy);
            // The marker is found by its window, so it goes before the pointer is cleared.
            int marker = -1;
            if (entry->m_pWindow != nullptr && m_chromMarkers.FindKey(entry->m_pWindow, &marker))
                m_chromMarkers.DeleteAt(marker);
            entry->m_pWindow = nullptr;
            changed = changed || entry == m_pCurrentEntry;
        }
        ++i;
    }
    // The entries showing the source may be gone: the spare entry shows it instead.
    if (m_pCurrentEntry != nullptr && source != nullptr && m_pCurrentEntry->m_pChrom != source &&
        m_rows3D.FindChrom(source)) {
        m_pCurrentEntry = FillSpareEntry(source, nullptr, nullptr);
        changed = true;
    }
    // The former entry may be gone, so none is passed with the hint.
    if (changed)
        UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
}

void ReviewDoc::SetMethodSet(std::unique_ptr<MethSet> set, bool announceFirst, bool chooseMethod)
{
    if (!set)
        return;
    if (m_eLoadedClass != kLoadedResults && m_eLoadedClass != kLoadedResultSets && m_bProcessOnSelect != 0 &&
        m_pMethSet)
        giveEntriesOwnDerivedChannels();
    // The old set is destroyed here; from now on a pointer into it would dangle.
    m_pMethSet = std::move(set);
    m_bMethSetModified = 0;
    const auto methodStep = [this, chooseMethod] {
        // A set that names no method anywhere takes the current method's name as its default, and
        // nothing is chosen from it.
        if (m_pMethSet->defaultProcMethName.IsEmpty() && m_pMethSet->HasNoLines()) {
            if (m_pProcMeth != nullptr)
                m_pMethSet->defaultProcMethName = m_pProcMeth->GetName();
        } else if (chooseMethod) {
            ChooseMethodFromMethodSet(nullptr);
        }
    };
    // The order matters to the views: announced first, they get the set before a method is chosen;
    // otherwise the default name is already filled in when they hear of it.
    if (announceFirst) {
        UpdateAllViews(nullptr, reviewhint::kMethodSet, static_cast<Method*>(m_pMethSet.get()));
        methodStep();
        checkCurrentEntryAgainstMethod();
    } else {
        methodStep();
        UpdateAllViews(nullptr, reviewhint::kMethodSet, static_cast<Method*>(m_pMethSet.get()));
    }
}

void ReviewDoc::dropAsideDerivedEntries(RvData** previous)
{
    for (int i = 0; i < m_entriesAside.GetSize();) {
        RvData* entry = m_entriesAside[i];
        if (entry->m_pDerivedChan == nullptr) {
            ++i;
            continue;
        }
        // Both pointers are cleared before the entry goes, so neither the caller nor the review
        // keeps one to a removed entry.
        if (previous != nullptr && *previous == entry)
            *previous = nullptr;
        if (m_pCurrentEntry == entry)
            m_pCurrentEntry = nullptr;
        const int before = m_entriesAside.GetSize();
        RemoveEntry(entry, false, false, true);
        if (m_entriesAside.GetSize() == before)
            ++i;
    }
}

void ReviewDoc::NewMethodSet()
{
    auto set = std::make_unique<MethSet>();
    set->SetName(Resources::string(AFX_IDS_UNTITLED));
    const bool otherName = !m_pMethSet || set->GetName() != m_pMethSet->GetName();
    if (promptSaveMethodSet(set.get())) {
        SetMethodSet(std::move(set), false, false);
        m_bMethSetFresh = 0;
    }
    if (otherName)
        m_bMethSetFollow = 0;
    dropAsideDerivedEntries(nullptr);
}

void ReviewDoc::OpenMethodSet()
{
    POSITION pos = PutPrimaryViewsFirst();
    CView* parent = pos != nullptr ? GetNextView(pos) : nullptr;
    std::unique_ptr<MethSet> opened =
        takeMethSet(MethodDlg(IDS_METHOD_SET_DIALOG_TITLE, parent).Open(Method::kMethodSet));
    if (!opened)
        return;
    CWaitCursor wait;
    // The former value is put back on leaving, so a call made while already busy does not end that
    // state. LoadReviewData and MoveDerivedChannel turn calls away while it is set.
    const unsigned char busy = m_bBusy;
    m_bBusy = 1;
    const bool otherName = !m_pMethSet || opened->GetName() != m_pMethSet->GetName();
    if (!promptSaveMethodSet(opened.get())) {
        m_bBusy = busy;
        return;
    }
    RvData* previous = m_pCurrentEntry;
    const bool canProcess = CanProcessCurrent();
    if (m_pCurrentEntry != nullptr && m_pCurrentEntry->m_bOwnsChrom != 0)
        m_pCurrentEntry = GetMainEntry(m_pCurrentEntry, m_entries);
    if (m_pCurrentEntry == nullptr)
        m_pCurrentEntry = firstEntryOrSpare();
    // Read before the move empties opened. A set with lines gets its method further down instead.
    const bool noLines = opened->lines.empty();
    SetMethodSet(std::move(opened), true, noLines);
    m_bMethSetFresh = 0;
    if (otherName)
        m_bMethSetFollow = 0;
    if (m_bProcessOnSelect != 0 && canProcess) {
        // Processing decides what is shown, so the entry current before is not brought back below.
        previous = nullptr;
        if (m_pCurrentEntry == nullptr)
            m_pCurrentEntry = firstEntryOrSpare();
        ProcessCurrentInjection(nullptr);
    } else {
        ChooseMethodFromMethodSet(nullptr);
    }
    dropAsideDerivedEntries(&previous);
    RvData* before = m_pCurrentEntry;
    if (m_pCurrentEntry == nullptr)
        m_pCurrentEntry = firstEntryOrSpare();
    // previous may have been removed meanwhile, so it is looked up as a key before it is used
    // again.
    if (previous != nullptr && m_entries.FindKey(previous))
        m_pCurrentEntry = previous;
    if (m_pCurrentEntry != before)
        UpdateAllViews(nullptr, reviewhint::kCurrentEntry, before);
    m_bBusy = busy;
}

void ReviewDoc::RevertMethodSet()
{
    std::unique_ptr<MethSet> replacement;
    // A fresh set has no stored form to go back to, so an empty untitled one replaces it.
    if (m_bMethSetFresh != 0) {
        replacement = std::make_unique<MethSet>();
        replacement->SetName(Resources::string(AFX_IDS_UNTITLED));
    } else if (m_pMethSet) {
        replacement = takeMethSet(MethodDlg(IDS_PROC_METHOD_DIALOG_TITLE).Reset(*m_pMethSet));
    }
    if (!replacement)
        return;
    if (!IsUntitledMethodName(replacement->GetName())) {
        // The old copy gives up its edit mark before the new one asks for it.
        if (m_pMethSet && m_pMethSet->GetEditState() == Method::kMarkedByMe)
            m_pMethSet->UnMarkForEdit(1);
        replacement->MarkForEdit(procMethUser());
    }
    SetMethodSet(std::move(replacement), m_bMethSetFresh == 0, false);
}

void ReviewDoc::OnUpdateRevertMethodSet(CCmdUI* pCmdUI)
{
    // SetMethodSet clears the flag, so the command is off again once it has run.
    pCmdUI->Enable(m_bMethSetModified != 0);
}
