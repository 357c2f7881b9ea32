// Command 22884: the processing-method wizard on a new method or on the current one. A result with
// related results on other detectors or channels may take one pass per result; a finished pass makes its
// method current and processes the entry with it, a cancelled one puts the entry back as it was.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <dialogs/HowWizardDialog.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CPropertySheet.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Component.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethParams.h>
#include <model/data/ResultGPCV.h>
#include <model/data/ResultSub.h>
#include <model/data/VialDB.h>
#include <procwizard/ProcMethWizard.h>
#include <processing/Proc.h>
#include <processing/ProcMethodSet.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/reviewcal_ids.h>

namespace {

constexpr int kWizardUndoKind = 0;
constexpr int kSeriesPasses = 2;
// The temporary components of the one integration after a series method's first pass.
const char* const kSeriesFirst = "***1";
const char* const kSeriesSecond = "***2";

bool isGpcMethod(const ProcMeth* method)
{
    return dynamic_cast<const ProcMethGPC*>(method) != nullptr;
}

bool hasViscometry(const Result* result)
{
    const auto* gpcv = dynamic_cast<const ResultGPCV*>(result);
    return gpcv != nullptr && gpcv->GetViscoResult() != nullptr;
}

// Makes channel and component names comparable: " uv1 " and "UV1" become equal.
CString normalName(const CString& name)
{
    CString normal = name;
    normal.Trim();
    normal.MakeUpper();
    return normal;
}

// An LC method measuring a component on another channel than `current`, by itself or through a
// component it refers to, serves results on several channels.
bool measuresOnOtherChannels(const ProcMethParams& params, const CString& current)
{
    const CString here = normalName(current);
    const auto elsewhere = [&](const CString& channel) {
        // An empty channel is not elsewhere; it counts as the current one.
        return !channel.IsEmpty() && normalName(channel) != here && channel != current;
    };
    const auto hereOrNone = [&](const CString& channel) { return channel.IsEmpty() || !elsewhere(channel); };
    const auto refersTo = [](const Component& c, const CString& name) {
        return !name.IsEmpty() && (normalName(c.referenceName) == normalName(name) ||
                                   normalName(c.internalStandardName) == normalName(name));
    };
    // Example on channel UV1: A on UV1 refers to B on RI. For A the second test finds B, takes
    // over RI as the channel, and the check after the loop answers true. A component cannot link
    // to itself, since one channel is not both here and elsewhere.
    for (const Component& m : params.components) {
        CString channel = m.channel;
        bool linked = false;
        for (const Component& t : params.components) {
            if (refersTo(t, m.name) && elsewhere(channel) && hereOrNone(t.channel)) {
                linked = true;
                break;
            }
            if (refersTo(m, t.name) && elsewhere(t.channel) && hereOrNone(channel)) {
                linked = true;
                channel = t.channel;
                break;
            }
        }
        // Being on another channel is not enough: without a link to a component measured here, the
        // method does not count as a series method.
        if (elsewhere(channel) && linked)
            return true;
    }
    return false;
}

} // namespace

void ReviewDoc::OnUpdateProcMethWizard(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0 && m_pCurrentEntry != nullptr && m_pCurrentEntry->m_pChromDB != nullptr &&
                   !PMModFlags::LockedAndHasPriv());
}

void ReviewDoc::OnProcMethWizard()
{
    if (m_bBusy != 0)
        return;
    CWaitCursor wait;
    // Edits still open in a table are committed first, and a view that refuses ends the command
    // before any dialog shows.
    if (!ViewsAgree(reviewhint::kCommitTableEdits))
        return;
    HowWizardDialog how(firstView(), isGpcMethod(m_pProcMeth));
    wait.Restore();
    if (how.DoModal() != IDOK)
        return;
    if (how.NewMethod())
        wizardOnNewMethod();
    else
        wizardOnCurrentMethod(how.NewCalibration());
}

CWnd* ReviewDoc::firstView()
{
    // The primary views are moved to the front of the list, so the dialog's parent is one of them
    // when there is any; without views it is null.
    POSITION first = PutPrimaryViewsFirst();
    return first != nullptr ? GetNextView(first) : nullptr;
}

// A new method; the sub-results of an LC family are taken apart for it and put back when no new method
// became current.
void ReviewDoc::wizardOnNewMethod()
{
    // The flags are copied by value because the originals are cleared below. Together with the
    // kept method pointer they allow a full return when no new method comes out.
    const PMModFlags keptFlags = m_pModFlags != nullptr ? *m_pModFlags : PMModFlags();
    const int keptSetModified = m_bMethSetModified;
    ProcMeth* const kept = m_pProcMeth;
    if (m_pModFlags != nullptr)
        m_pModFlags->SetModified(0);
    m_bMethSetModified = 0;

    RvData* main = GetMainEntry(m_pCurrentEntry, m_entries);
    std::vector<RvData*> detached;
    if (!isGpcMethod(m_pProcMeth) && main != nullptr && main->m_pResult != nullptr) {
        // Release hands the sub-results over, so each needs a new owner: the entry that shows it,
        // or nobody, and then it is deleted here. Clearing m_bResultBorrowed marks the entry as
        // the owner.
        for (Result* sub : main->m_pResult->subResults.Release()) {
            int at = -1;
            if (!m_entries.FindByResult(sub, &at)) {
                delete sub; // no entry showed it: it went with the list
                continue;
            }
            RvData* entry = m_entries[at];
            entry->m_bResultBorrowed = 0;
            entry->m_bSubResult = 0;
            detached.push_back(entry);
        }
    }

    NewProcessingMethod(true, false);

    // The main entry may have left the list meanwhile, so it is looked up before anything is read
    // from it.
    const bool mainShown = main != nullptr && m_entries.IndexOf(main);
    // An unchanged pointer means that no new method was installed.
    if (m_pProcMeth == kept) {
        if (m_pModFlags != nullptr)
            *m_pModFlags = keptFlags;
        m_bMethSetModified = keptSetModified;
        if (mainShown)
            for (RvData* entry : detached) {
                // Ownership goes back to the main result. The flag has to be set again along with
                // Add, or both the entry and the list would count as owners.
                entry->m_bResultBorrowed = 1;
                entry->m_bSubResult = 1;
                main->m_pResult->subResults.Add(entry->m_pResult);
            }
    } else if (mainShown && !detached.empty()) {
        // With a new method the family stays apart: the main entry counts as unprocessed, and only
        // entries that still own a sub-result are prepared for the method.
        main->m_nProcessed = 0;
        for (RvData* entry : detached)
            if (entry->m_bResultBorrowed == 0 && dynamic_cast<ResultSub*>(entry->m_pResult) != nullptr)
                PrepareEntryResult(entry, false, true);
    }
}

// The passes a family asks for: one per detector result of a GPC family, else one per sub-result.
int ReviewDoc::wizardPassesOf(RvData*& main, int viscometryPasses, bool countSubResults, bool& series)
{
    if (m_pMethSet != nullptr && main->m_pChromDB != nullptr &&
        ProcMethodSet::DoGPCplus(*m_pMethSet, *main->m_pChromDB)) {
        // Processing the injection may replace the entries, so the main entry is taken again from
        // the first row. As `main` is a reference, the caller's pointer follows.
        ProcessCurrentInjection(nullptr);
        m_pCurrentEntry = main = m_entries.GetSize() > 0 ? m_entries[0] : nullptr;
        if (main == nullptr)
            return 1;
    }
    const Result* result = main->m_pResult;
    if (result == nullptr)
        return 1;
    // A family with viscometry and light scattering gives 2 + 1 = 3 passes when viscometryPasses
    // is 2. An LC result with three sub-results gives 1 + 3 = 4 and sets `series`. Light
    // scattering returns first, so sub-results are not counted with it.
    int passes = hasViscometry(result) ? viscometryPasses : 1;
    if (result->GetLsResult() != nullptr)
        return passes + 1;
    if (countSubResults && !result->subResults.empty()) {
        series = true;
        return passes + int(result->subResults.size());
    }
    return passes;
}

// With several passes the user chooses between them and one pass; one pass goes back to the entry the
// command started on.
int ReviewDoc::confirmWizardPasses(int passes, quint32 startChromId)
{
    if (passes <= 1)
        return passes;
    const CString question = Resources::string(IDS_WIZARD_PASSES) + Resources::string(IDS_WIZARD_PASSES_QUESTION);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
        return passes;
    // Counting the passes may have moved the current entry. It is found again by its chromatogram
    // id, which stays valid when the entry objects were replaced; if no entry has that id, the
    // current one stays.
    if (m_pCurrentEntry == nullptr || m_pCurrentEntry->m_pChromDB == nullptr ||
        m_pCurrentEntry->m_pChromDB->id != startChromId) {
        int at = -1;
        if (m_entries.FindByChromDBId(startChromId, &at))
            m_pCurrentEntry = m_entries[at];
    }
    return 1;
}

// A method the user asked for results on several channels has its two passes without a question.
int ReviewDoc::newMethodWizardPasses(const ProcMeth& method, bool series)
{
    if (series)
        return kSeriesPasses;
    if (m_pCurrentEntry == nullptr)
        return 1;
    // The id is noted before wizardPassesOf, which can change the current entry.
    const quint32 startChromId = m_pCurrentEntry->m_pChromDB != nullptr ? m_pCurrentEntry->m_pChromDB->id
                                                                         : GetNULL_IDENT();
    // Viscometry takes a pass of its own only with a GPC method. With light scattering as well
    // that makes 3 passes, and 2 for another method.
    const int viscometryPasses = isGpcMethod(&method) ? 2 : 1;
    const Result* current = m_pCurrentEntry->m_pResult;
    int passes = 1;
    if (hasViscometry(current))
        passes = viscometryPasses + (current->GetLsResult() != nullptr ? 1 : 0);
    else if (current != nullptr && current->GetLsResult() != nullptr)
        passes = 2;
    else if (RvData* main = GetMainEntry(m_pCurrentEntry, m_entries))
        passes = wizardPassesOf(main, viscometryPasses, false, series);
    return confirmWizardPasses(passes, startChromId);
}

void ReviewDoc::wizardOnCurrentMethod(bool newCalibration)
{
    ViewsAgree(reviewhint::kValidateMethodFields); // the views commit their edits; the answer is not asked
    if (m_pProcMeth == nullptr || !ProcMethWizard::CanRunOn(this))
        return;
    const bool gpc = isGpcMethod(m_pProcMeth);
    // Only a GPC method can keep its calibration; for others each finished pass clears it.
    const bool keepCalibration = gpc && !newCalibration;
    const quint32 startChromId = m_pCurrentEntry->m_pChromDB != nullptr ? m_pCurrentEntry->m_pChromDB->id
                                                                         : GetNULL_IDENT();
    int passes = 1;
    bool series = false;
    if (RvData* main = GetMainEntry(m_pCurrentEntry, m_entries))
        passes = confirmWizardPasses(wizardPassesOf(main, 2, true, series), startChromId);
    // Sub-results already mark a series in the count above. A single pass on an LC method is
    // checked here through its components, at least two of them since a link needs a pair. With
    // `series` set and one pass, the series integration and the normal processing both happen in
    // that pass.
    if (passes == 1 && !series && !gpc && m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethLC))) {
        ProcMethParams params;
        if (ProcMethParams::Decode(*m_pProcMeth, params) == 0 && params.components.size() > 1 &&
            m_pCurrentEntry != nullptr && m_pCurrentEntry->m_pChromDB != nullptr)
            series = measuresOnOtherChannels(params, m_pCurrentEntry->m_pChromDB->channel);
    }
    RunProcMethWizard(m_pProcMeth, keepCalibration, series, false, passes);
}

// After a series method's first pass: one integration of the main entry with two temporary components on
// the wizard's series channels, so that the related channels' results exist for the next passes.
RvData* ReviewDoc::integrateSeries(const ProcMethWizard& wizard, ProcMeth* method, RvData* main)
{
    ProcMethParams params;
    if (!method->IsKindOf(RUNTIME_CLASS(ProcMethLC)) || ProcMethParams::Decode(*method, params) != 0)
        return main;
    // The untouched parameters are kept to be written back at the end, so the temporary components
    // do not stay in the method.
    const ProcMethParams original = params;
    Component first, second;
    first.name = kSeriesFirst;
    first.channel = wizard.m_seriesChannel1;
    // The reference from the first component to the second is what ties the two channels together.
    first.referenceName = kSeriesSecond;
    second.name = kSeriesSecond;
    second.channel = wizard.m_seriesChannel2;
    params.components.push_back(first);
    params.components.push_back(second);
    params.Encode(*method);
    ProcMeth* const previous = m_pProcMeth;
    // ReapplyMethodToEntry gets no method argument, so the method is made current for the time of
    // the integration. Code added before the restoring lines below must not return early, or the
    // wrong method and the temporary components would remain.
    m_pProcMeth = method;
    if (main != nullptr) {
        Chroms list1, list2;
        ReapplyMethodToEntry(main, m_pCurrentEntry, list1, list2, true);
        // Applying the method again can rebuild the family, so its main entry is looked up anew.
        main = GetMainEntry(m_pCurrentEntry, m_entries);
    }
    if (main != nullptr && main->m_pChromDB != nullptr && main->m_pResult != nullptr) {
        ChromDB *own = main->m_pChromDB, *visco = nullptr, *lightScattering = nullptr;
        Chroms others, grouped;
        CollectEntryChroms(main, &own, &visco, &lightScattering, others);
        for (Result* sub : main->m_pResult->subResults) {
            int at = -1;
            // Only sub-results shown by an entry with a chromatogram contribute to the group.
            if (m_entries.FindByResult(sub, &at) && m_entries[at]->m_pChromDB != nullptr)
                grouped.push_back(m_entries[at]->m_pChromDB);
        }
        Proc::Integrate(main->m_pChromDB, main->m_pResult, method, main->m_pVial, grouped, &others, false,
                        nullptr, nullptr, nullptr, nullptr, true, nullptr, true, nullptr);
    }
    m_pProcMeth = previous;
    original.Encode(*method);
    UpdateAllViews(nullptr, reviewhint::kEntryChanged, m_pCurrentEntry);
    return main;
}

// After a finished pass: the entry processed with the method now current; whether the whole injection
// was processed again.
bool ReviewDoc::processAfterWizardPass(RvData* entry)
{
    bool reprocessed = false;
    if (entry != nullptr && entry->m_pResult != nullptr && entry->m_pVial != nullptr && entry->m_pChromDB != nullptr) {
        // The whole injection is processed only when the review did not load stored results or
        // result sets and the method set asks for it; otherwise this one entry is processed.
        if (m_eLoadedClass != kLoadedResults && m_eLoadedClass != kLoadedResultSets && m_pMethSet != nullptr &&
            ProcMethodSet::DoGPCplus(*m_pMethSet, *entry->m_pChromDB)) {
            ProcessCurrentInjection(nullptr);
            m_pCurrentEntry = m_entries.GetSize() > 0 ? m_entries[0] : nullptr;
            reprocessed = true;
        } else {
            // The processing steps work on the current entry, so it is set first. The entry left
            // after integration is remembered and made current again after calibration or
            // quantitation, which may move it.
            m_pCurrentEntry = entry;
            IntegrateCurrentEntry();
            RvData* integrated = m_pCurrentEntry;
            // A standard feeds the calibration; every other sample is quantitated with it.
            if (integrated != nullptr && integrated->m_pVial != nullptr &&
                VialDB::IsStandardType(integrated->m_pVial->sampleType))
                Calibrate();
            else
                Quantitate();
            m_pCurrentEntry = integrated;
        }
    }
    UpdateAllViews(nullptr, reviewhint::kCurrentEntry, m_pCurrentEntry);
    return reprocessed;
}

// No rows or no current entry also count as the last row, which ends the stepping loop in
// RunProcMethWizard.
bool ReviewDoc::onLastChannelRow() const
{
    const int rows = m_rows2D.GetSize();
    return rows == 0 || m_pCurrentEntry == nullptr || m_pCurrentEntry->m_pChromDB == m_rows2D[rows - 1]->m_pChrom;
}

// Runs the wizard once per pass and answers whether at least one pass finished. When `method` is
// the current one, the first pass edits a clone, so a cancel leaves the original alone. Another
// method stays with the caller on a false return and is handed to installNewProcMethod on a
// finished pass. Each pass follows the same order: snapshot, dialog, install, calibration,
// processing; later passes work on the method the first one installed.
bool ReviewDoc::RunProcMethWizard(ProcMeth* method, bool keepCalibration, bool series, bool lightScatteringOnly,
                                  int passes)
{
    if (method == nullptr)
        return false;
    bool isCopy = method == m_pProcMeth;
    std::unique_ptr<ProcMeth> copy = isCopy ? method->Clone() : nullptr;
    ProcMeth* work = isCopy ? copy.get() : method;
    const auto* gpcMethod = dynamic_cast<const ProcMethGPC*>(work);
    int calibrationKind = gpcMethod != nullptr ? gpcMethod->calibrationKind : 1;
    CWaitCursor wait;
    int startIndex = -1;
    m_entries.IndexOf(m_pCurrentEntry, &startIndex);
    RvData* main = GetMainEntry(m_pCurrentEntry, m_entries);
    // Several passes start from the family's main entry. A single pass with a new method on a
    // sub-result the entry owns, as wizardOnNewMethod leaves them, treats that entry as its own
    // main.
    if (passes > 1 && main != nullptr)
        m_pCurrentEntry = main;
    else if (passes == 1 && main != nullptr && m_pCurrentEntry != main && !isCopy &&
             dynamic_cast<ResultSub*>(m_pCurrentEntry->m_pResult) != nullptr && m_pCurrentEntry->m_bResultBorrowed == 0)
        main = m_pCurrentEntry;

    bool finished = false;
    for (int pass = 0; pass < passes; ++pass) {
        const bool gpc = isGpcMethod(work);
        const bool passSeries = series && !gpc;
        ProcMethWizard wizard(work, this, keepCalibration, passSeries, lightScatteringOnly);
        // From the second pass on the method exists already, so the wizard edits even where the
        // first pass made a new one.
        wizard.m_bEditing = isCopy || pass > 0;
        wizard.m_bFirstPass = pass == 0;
        int mainAt = -1;
        const bool saved = main != nullptr && main->m_pResult != nullptr && m_entries.IndexOf(main, &mainAt);
        if (saved) {
            // The snapshot lets a cancelled pass put the family back; `saved` remembers whether
            // there is one to take off the stack again.
            m_undo.Push(main, kWizardUndoKind, mainAt);
            m_redo.DeleteAll();
        }
        wait.Restore();
        if (wizard.DoModal() != ID_WIZFINISH) {
            if (saved) {
                // The push to redo comes first because it reads the kind from the undo stack's
                // top, which Pop then removes.
                m_redo.Push(m_entries[mainAt], m_undo.GetTopKind(), mainAt);
                m_undo.Pop(mainAt, m_entries);
            }
            UpdateAllViews(nullptr, reviewhint::kEntryChanged, m_pCurrentEntry);
            // Cancelling the first pass ends the command. Cancelling a later one skips only that
            // pass: of three passes, a cancelled second still lets the third run.
            if (pass == 0 || passes == 1)
                return finished; // the copy goes with `copy` unless it became current
            continue;
        }
        if (saved)
            m_undo.DropTop();
        finished = true;
        if ((isCopy || wizard.m_bEditing) && m_pModFlags != nullptr)
            m_pModFlags->SetModified(0);
        if (const auto* made = dynamic_cast<const ProcMethGPC*>(work); made != nullptr && pass == 0) {
            // A calibration fits only the kind it was made for. If the first pass changes the
            // kind, say from 1 to 2, the calibration is cleared below although the caller asked to
            // keep it.
            if (made->calibrationKind != calibrationKind)
                keepCalibration = false;
            calibrationKind = made->calibrationKind;
        }
        if (passSeries && pass == 0)
            main = integrateSeries(wizard, work, GetMainEntry(m_pCurrentEntry, m_entries));
        m_nInsertAt = -1;
        // Ownership must leave `copy` before the install, or the method would be deleted at the
        // end of this function while the document still uses it.
        if (copy && work == copy.get())
            copy.release(); // the review's method from now on
        installNewProcMethod(work, true, false, isCopy, keepCalibration);
        if (keepCalibration)
            SyncCalCurvesToComponents();
        else
            ClearCalibration();
        // A sub-result owned by its entry is prepared for the new method before it is processed.
        if (m_pCurrentEntry != nullptr && m_pCurrentEntry->m_bResultBorrowed == 0 &&
            dynamic_cast<ResultSub*>(m_pCurrentEntry->m_pResult) != nullptr)
            PrepareEntryResult(m_pCurrentEntry, false, true);
        // In a series of two passes the first one only integrates through integrateSeries; the
        // second processes the main entry.
        const bool seriesFirstPass = series && pass == 0 && passes > 1;
        bool reprocessed = false;
        if (!seriesFirstPass)
            reprocessed = processAfterWizardPass(pass > 0 && passes > 1 ? main : m_pCurrentEntry);
        if (pass + 1 < passes) {
            // Both cases start again from the front of the table, so the steps are counted from
            // there: one row after pass 0, two rows after pass 1, and no further than the last
            // row.
            if (seriesFirstPass || reprocessed)
                for (int step = 0; step <= pass && !onLastChannelRow(); ++step)
                    SelectNext2DChrom();
            // The next pass edits the installed method itself, without a clone.
            work = m_pProcMeth;
            isCopy = true;
        }
    }
    // Steps from before the wizard cannot be undone after it.
    EmptyUndoRedo();
    // The starting entry is found by position, because the passes may have replaced the entry
    // objects.
    if (passes > 1 && startIndex >= 0 && startIndex < m_entries.GetSize()) {
        RvData* before = m_pCurrentEntry;
        m_pCurrentEntry = m_entries[startIndex];
        UpdateAllViews(nullptr, reviewhint::kCurrentEntry, before);
    } else {
        UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
    }
    return finished;
}
