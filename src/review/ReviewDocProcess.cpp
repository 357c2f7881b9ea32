// Processing the current injection with the current method set (command 22648): the entries of the old
// results go, the engine makes new results, the views make their entries, and quantitations that a
// reprocessed standard made stale are marked. The same run serves process-on-select and the method-set
// commands. Loaded chromatograms are 3D data: the set's channels of them are computed and processed, each
// result's entry owning its channel.
#include "FullChrom.h"
#include "ReviewDoc.h"
#include "ReviewHints.h"
#include "ReviewStamp.h"

#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/ModelDb.h>
#include <model/data/VialDB.h>
#include <model/ui/ShellFrame.h>
#include <processing/ChromCache.h>
#include <processing/InjectionSample.h>
#include <processing/ProcMethodSet.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/gpc_ids.h>
#include <resources/reviewrun_ids.h>

namespace {

constexpr int kProcessPrivilege = 116; // calibrate and quantitate; without it a run integrates only
constexpr int kSampleTypeStandard = 2;

// The entry whose data a run processes: the main entry of a sub-result's entry.
bool processableEntry(const RvData* entry)
{
    return entry != nullptr && entry->m_pVial != nullptr &&
           (entry->m_pChromDB != nullptr || entry->m_pChrom != nullptr);
}

} // namespace

// The 3D data an entry stands for: its chromatogram object when that is 3D data, else the 3D data its
// channel was computed from (the 3D row of that id when the channel has let go of it).
Chrom3D* ReviewDoc::processed3DOf(RvData* entry)
{
    if (entry != nullptr && entry->m_bSubResult != 0)
        entry = GetMainEntry(entry, m_entries);
    ChromDB* shown = entry != nullptr ? entry->m_pChrom : nullptr;
    if (auto* data = dynamic_cast<Chrom3D*>(shown))
        return data;
    auto* derived = dynamic_cast<Chrom2DDerived*>(shown);
    if (derived == nullptr || derived->derived == 0)
        return nullptr;
    if (derived->GetChromL3D() != nullptr)
        return derived->GetChromL3D();
    int row = -1;
    return m_rows3D.FindChromId(derived->id, &row) ? dynamic_cast<Chrom3D*>(m_rows3D[row]->m_pChrom)
                                                   : nullptr;
}

bool ReviewDoc::CanProcessCurrent()
{
    RvData* entry = m_pCurrentEntry;
    if (entry == nullptr || !m_pMethSet)
        return false;
    if (m_eLoadedClass == kLoadedSampleSets || m_eLoadedClass == kLoadedInjections)
        return ProcMethodSet::DoProc(*m_pMethSet);
    if (m_eLoadedClass == kLoadedChroms) {
        const Chrom3D* data = processed3DOf(entry);
        return (data != nullptr && ProcMethodSet::Do3D(*m_pMethSet, *data)) ||
               (entry->m_pChromDB != nullptr && ProcMethodSet::DoGPCplus(*m_pMethSet, *entry->m_pChromDB));
    }
    return false;
}

void ReviewDoc::OnProcess()
{
    if (m_bBusy != 0)
        return;
    CWinApp::DoWaitCursorStatic(1);
    m_bBusy = 1;
    ProcessCurrentInjection(nullptr);
    m_bBusy = 0;
    CWinApp::DoWaitCursorStatic(-1);
}

void ReviewDoc::OnUpdateProcess(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0 && CanProcessCurrent());
}

// The entries of results on 3D data go; a family member goes with its main entry, and an entry that
// holds the data to process stays.
void ReviewDoc::removeProcessed3DEntries(const Chrom3D* data)
{
    for (int i = 0; i < m_entries.GetSize();) {
        RvData* entry = m_entries[i];
        if (entry->m_pChrom == nullptr || entry->m_bSubResult != 0 || entry->m_pChrom == data) {
            ++i;
            continue;
        }
        entry->m_bResultBorrowed = 0;
        const int before = m_entries.GetSize();
        RemoveEntry(entry, false, false, false);
        if (m_entries.GetSize() == before)
            ++i;
    }
}

void ReviewDoc::removeInjectionEntries(quint32 injectionId)
{
    for (int i = 0; i < m_entries.GetSize();) {
        RvData* entry = m_entries[i];
        if (entry->m_pChromDB == nullptr || entry->m_pChromDB->injId != injectionId) {
            ++i;
            continue;
        }
        const int before = m_entries.GetSize();
        RemoveEntry(entry, false, false, false);
        if (m_entries.GetSize() == before)
            ++i;
    }
}

void ReviewDoc::removeProcessedEntries(ChromDB*& source)
{
    while (m_entries.GetSize() > 0) {
        RvData* entry = m_entries[0];
        if (source != nullptr && entry->m_pChrom == source)
            source = nullptr;
        const int before = m_entries.GetSize();
        RemoveEntry(entry, false, false, false);
        if (m_entries.GetSize() == before)
            break; // an entry no family claims: nothing more can go
    }
}

void ReviewDoc::markStaleQuantitations(const Result& standard)
{
    for (RvDatas* list : {&m_entries, &m_entriesAside})
        for (int i = 0; i < list->GetSize(); ++i) {
            RvData* entry = (*list)[i];
            const Result* result = entry->m_pResult;
            if (result == nullptr || entry->m_nProcessed == 0 || entry->m_bSampleType30 != 0 ||
                (!entry->HasChanges() && entry->m_bStoredResult != 0))
                continue;
            if (result->injId != standard.injId && result->calibId == standard.calibId &&
                result->kind == Result::kUnknown) {
                entry->m_nProcessed = 0;
                entry->m_bStale = 1;
                entry->m_bUnsaved = 0;
            }
        }
}

void ReviewDoc::markStandardCalibration(const Result& standard)
{
    if (CalibPlus* entry = m_calibCache.GetEntry(standard.calibId)) {
        entry->m_bModified = true;
        if (entry->GetCalib() == m_pCalib && m_pCalib != nullptr) {
            m_bCalibModified = 1;
            m_bCurveStale = 0;
        }
    }
}

RvData* ReviewDoc::announceProcessedResult(std::unique_ptr<Result> made)
{
    Result* result = made.release(); // the entry the view makes owns it
    m_nInsertAt = -1;
    UpdateAllViews(nullptr, reviewhint::kResultFetched, result);
    RvData* entry = m_entries.EntryOf(result);
    if (entry == nullptr) {
        delete result; // no view made an entry: nothing shows it
        return nullptr;
    }
    MarkEntryQuantitated(*entry);
    entry->m_bResultBorrowed = 0;
    entry->m_bSubResult = 0;
    if (result->kind == Result::kStandard && entry->m_bSampleType30 == 0)
        markStaleQuantitations(*result);
    return entry;
}

// The method-set window refused: the user is shown it, where the set waits to be completed.
void ReviewDoc::showMethodSetWindow()
{
    if (CFrameWnd* frame = ShellFrame::Get() ? ShellFrame::Get()->MethodSetFrame() : nullptr) {
        frame->ActivateFrame(SW_SHOWMAXIMIZED);
        return;
    }
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, ID_METHOD_SET_WINDOW);
    ViewsAgree(reviewhint::kQueryBeforeProcessing); // the window just opened is asked; its answer is its own
}

// The chromatogram a caller passes tells only that it dealt with the entries kept aside: without one,
// processing 3D data drops them.
void ReviewDoc::ProcessCurrentInjection(ChromDB* keptAsideDealtWith)
{
    RvData* const current = m_pCurrentEntry;
    if (!processableEntry(current))
        return;
    if (current->m_bSubResult != 0 && !processableEntry(GetMainEntry(current, m_entries)))
        return;
    CWaitCursor wait;
    if (!ViewsAgree(reviewhint::kQueryBeforeProcessing)) {
        showMethodSetWindow();
        return;
    }
    if (!ViewsAgree(reviewhint::kValidateMethodFields))
        return;
    // The engine is made ready before anything is removed: a run it refuses changes nothing.
    ProcMethodSet run;
    if (run.Initialize(ProcessedByCurrentUser(), Environment::ComputerName()) != 0) {
        wait.Restore();
        AfxMessageBox(Resources::string(IDS_PROCESS_NOT_READY), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const ProjectContext* context = ProjectContext::Current();
    if (context == nullptr || !context->UserHasPrivilege(kProcessPrivilege))
        run.SetOnlyIntegrate();
    // The review's methods, saved or not, are the ones the method set names.
    run.SetMethodSource(
        [this](const CString& name) { return m_procMethCache.FindProcMethod(name, 0, true); });

    if (m_pProcMeth != nullptr)
        m_procMethCache.MoveToFront(m_pProcMeth);
    if (m_bCurveStale != 0 && !ViewsAgree(reviewhint::kCommitCalibrationPoints))
        return;
    if (m_pCalib == nullptr) {
        m_pCurve = nullptr;
        m_bCurveChanged = 0;
        m_bCurveStale = 0;
        UpdateAllViews(nullptr, reviewhint::kCurve, static_cast<CalCurve*>(nullptr));
    }
    EmptyUndoRedo();

    // What the run processes: the injection's stored channels, or the 3D data the entry shows.
    ChromDB* source = nullptr;
    quint32 injectionId = GetNULL_IDENT();
    quint32 sampleSetId = GetNULL_IDENT();
    const int sampleType = current->m_pVial->sampleType;
    Chrom3D* data = m_eLoadedClass == kLoadedChroms ? processed3DOf(current) : nullptr;
    if (data != nullptr)
        source = data;
    // A loaded chromatogram that a GPC channel set measures concentration on: its whole injection is
    // processed, since the set reads the injection's other detectors.
    if (m_eLoadedClass == kLoadedChroms && data == nullptr && current->m_pChromDB != nullptr &&
        ProcMethodSet::DoGPCplus(*m_pMethSet, *current->m_pChromDB))
        injectionId = current->m_pChromDB->injId;
    if (m_eLoadedClass == kLoadedSampleSets || m_eLoadedClass == kLoadedInjections) {
        source = current->m_pChrom;
        if (const ChromDB* shown = current->m_pChrom != nullptr ? current->m_pChrom : current->m_pChromDB) {
            injectionId = shown->injId;
            sampleSetId = shown->sampleSetId;
        }
    }
    // The entry goes with the old results: what the run needs of its vial is taken now. GPC processing
    // weighs the injected polymer from the vial's amounts and calibrates light scattering per solvent.
    SampleAmounts sample;
    InjectionSample::AmountsOf(*current->m_pVial, data != nullptr ? data->injId : injectionId, sample);

    m_pCurrentEntry = nullptr;
    UpdateAllViews(nullptr, reviewhint::kCurrentEntry, current);
    if (m_eLoadedClass == kLoadedSampleSets || m_eLoadedClass == kLoadedInjections)
        removeProcessedEntries(source);
    else if (data != nullptr)
        removeProcessed3DEntries(data);
    else if (!ModelDb::IsNull(injectionId))
        removeInjectionEntries(injectionId);
    UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
    const int firstMade = m_entries.GetSize();

    std::vector<std::unique_ptr<Result>> made;
    // The channels computed from 3D data; each goes to the entry of its result.
    std::vector<std::unique_ptr<Chrom2DDerived>> channels;
    int failed = 0; // the first channel the engine could not process; the others still ran
    CString missingBlank;
    // The review's cached methods carry the calibrations the review shows and updates.
    const auto calibFor = [this](const ProcMeth& method, const Chrom2D& channel) -> Calib* {
        for (int i = 0; i < m_procMethCache.GetSize(); ++i)
            if (ProcMeth* cached = m_procMethCache[i]; cached->GetName() == method.GetName())
                return m_calibCache.GetCalib(cached, &channel);
        return nullptr;
    };
    // The 3D data processed: the entry's, or the 3D rows of the injection. The blank the set names is
    // subtracted before any channel is computed; without it the data are processed as they are and the
    // user is told.
    ChromCache cache;
    if (data != nullptr)
        cache.Add(data);
    else if (!ModelDb::IsNull(injectionId))
        for (int i = 0; i < m_rows3D.GetSize(); ++i)
            if (ChromDB* row = m_rows3D[i]->m_pChrom; row != nullptr && row->injId == injectionId)
                cache.Add(row);
    for (ChromDB* held : cache.Chroms())
        if (auto* pda = dynamic_cast<Chrom3DPDA*>(held);
            pda != nullptr && cache.DoPdaBlankSubtraction(pda, m_pMethSet->blankSubtraction) != 0)
            missingBlank = m_pMethSet->blankSubtraction;
    if (data != nullptr) {
        failed = run.ProcessChrom3D(*data, *m_pMethSet, sample, sampleType == kSampleTypeStandard, calibFor,
                                    made, channels);
    } else if (!ModelDb::IsNull(injectionId)) {
        failed = run.ProcessInjection(injectionId, *m_pMethSet, sample, sampleType == kSampleTypeStandard,
                                      calibFor, made, &cache, &channels);
        for (auto& result : made)
            result->sampleSetId = sampleSetId;
    }
    const bool anyMade = !made.empty();
    // New results of 3D data replace the entries kept aside unless the caller dealt with them.
    if (data != nullptr && anyMade && keptAsideDealtWith == nullptr)
        while (m_entriesAside.GetSize() > 0) {
            const int before = m_entriesAside.GetSize();
            RemoveEntry(m_entriesAside[0], false, false, true);
            if (m_entriesAside.GetSize() == before)
                break;
        }
    std::vector<Result*> standards;
    // Conditions the engine noted, each told once per run.
    bool outsideCalibration = false, peakCut = false;
    for (auto& result : made) {
        outsideCalibration =
            outsideCalibration || result->HasProcessingCode(ProcMethodSet::kCodeOutsideCalibration);
        peakCut = peakCut || result->HasProcessingCode(ProcMethodSet::kCodePeakCut);
        RvData* entry = announceProcessedResult(std::move(result));
        if (entry == nullptr)
            continue;
        announceRelatedResults(*entry, channels);
        for (auto& channel : channels)
            if (channel != nullptr && entry->m_pChrom == channel.get()) {
                entry->m_bOwnsChrom = 1;
                channel.release();
            }
        if (entry->m_pResult->kind == Result::kStandard)
            standards.push_back(entry->m_pResult);
    }
    // Channels the method set does not process are shown as they are stored.
    if (!ModelDb::IsNull(injectionId) && m_eLoadedClass != kLoadedChroms) {
        Ids stored;
        Ids unshown;
        ChromDB::GetInjectionOfChroms(injectionId, stored);
        for (quint32 id : stored)
            if (ChromDB::TypeFromId(id) == ChromDB::k2D && !m_entries.FindByChromDBId(id))
                unshown.push_back(id);
        if (!unshown.empty())
            LoadChromatograms(unshown, false);
    }

    RvData* previous = nullptr;
    if (source != nullptr) {
        int shownAt = -1;
        previous = m_pCurrentEntry;
        m_pCurrentEntry = m_entries.FindByChrom(source, &shownAt) ? m_entries[shownAt]
                                                                  : FillSpareEntry(source, nullptr, nullptr);
    }
    // Without a view no entry was made for the new results: the entry chosen above stays current.
    if (anyMade && firstMade < m_entries.GetSize()) {
        previous = m_pCurrentEntry;
        m_pCurrentEntry = m_entries[firstMade];
        UpdateAllViews(nullptr, reviewhint::kCurrentEntry, previous);
        for (const Result* standard : standards) {
            markStandardCalibration(*standard);
            if (!ModelDb::IsNull(standard->calibId))
                markStaleQuantitations(*standard);
        }
        if (m_bCalibModified != 0)
            UpdateAllViews(nullptr, reviewhint::kCalibration, static_cast<Calib*>(nullptr));
    } else {
        UpdateAllViews(nullptr, reviewhint::kCurrentEntry, previous);
    }
    RefreshMethodViews();
    if (outsideCalibration) {
        wait.Restore();
        AfxMessageBox(Resources::string(IDS_GPC_OUTSIDE_CALIBRATION), MB_OK | MB_ICONEXCLAMATION);
    }
    if (peakCut) {
        wait.Restore();
        AfxMessageBox(Resources::string(IDS_GPC_PEAK_CUT), MB_OK | MB_ICONEXCLAMATION);
    }
    if (!missingBlank.IsEmpty()) {
        wait.Restore();
        AfxMessageBox(Resources::format(IDS_PROCESS_BLANK_MISSING, missingBlank), MB_OK | MB_ICONEXCLAMATION);
    }
    if (failed != 0) {
        wait.Restore();
        AfxMessageBox(Resources::format(IDS_PROCESS_CHANNEL_FAILED, failed), MB_OK | MB_ICONEXCLAMATION);
    }
}
