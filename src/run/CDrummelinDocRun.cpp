// The run command: the sample table's method checked against the system, its method sets and
// instrument methods resolved, the defaults sent, and the queue entry handed to the run dialog that fits
// the table.
#include "CDrummelinDoc.h"
#include "CTableView.h"
#include "RunDialogChoice.h"
#include "TabRunningSampleTableView.h"
#include "TabSampleTableView.h"

#include <acquisition/CMainFrame.h>
#include <algorithm>
#include <base/data/Environment.h>
#include <base/data/Ids.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <map>
#include <model/data/MethSet.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/acquisition/CMapNameToInstMethDB.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/Resources.h>
#include <resources/runset_ids.h>

namespace {

constexpr int kPrivilegeRun = 32;

CDrummelinDoc::LastActionRecorder& lastActionRecorder()
{
    // Built on first use and shared by every document, so a recorder set once serves them all.
    static CDrummelinDoc::LastActionRecorder recorder;
    return recorder;
}

// Lines that name a method set the run needs: the injections and the special functions.
bool runLineNeedsMethodSet(const SampleSetLine& line)
{
    return line.IsInjection() || !line.methSetName.IsEmpty();
}

bool userMayRun(const SampleSetMethod& method)
{
    const ProjectContext* context = ProjectContext::Current();
    // The method's own flag waives the privilege. Without a project context that flag is the only
    // way to run.
    return method.runWithoutPrivilege != 0 ||
           (context != nullptr && context->UserHasPrivilege(kPrivilegeRun));
}

} // namespace

void CDrummelinDoc::SetLastActionRecorder(LastActionRecorder recorder)
{
    lastActionRecorder() = std::move(recorder);
}

void CDrummelinDoc::RecordLastAction(int kind, const CString& name)
{
    // Recording is optional: with no recorder set the action is simply dropped.
    if (lastActionRecorder())
        lastActionRecorder()(kind, name);
}

TabSampleTableView* CDrummelinDoc::SampleTable() const
{
    // Null when no such view is open, so each caller tests the result before using it.
    return dynamic_cast<TabSampleTableView*>(FindViewOfClass(RUNTIME_CLASS(TabSampleTableView)));
}

void CDrummelinDoc::OnUpdateRun(CCmdUI* pCmdUI)
{
    TabSampleTableView* table = SampleTable();
    if (table == nullptr || !chromSys || !lastStatus || !userMayRun(table->GetMethod())) {
        pCmdUI->Enable(FALSE);
        return;
    }
    const int state = lastStatus->runState;
    // This edition runs one set at a time: only the running set being edited goes in while injecting.
    const bool busy =
        Environment::IsTolvane2() &&
        (state == SystemStatus::kSingleInjection ||
         (state == SystemStatus::kInjecting && table->resumeInfo.state != ResumeInfo::kRunningSetPaused));
    // In the edition tested above, a single injection disables the command in any case, while an
    // injecting set disables it unless this table is editing that paused set. Elsewhere only the
    // busy state and an empty table do.
    pCmdUI->Enable(!busy && state != SystemStatus::kBusy && table->NumLines() > 0);
}

void CDrummelinDoc::OnRun()
{
    TabSampleTableView* table = SampleTable();
    if (table == nullptr)
        return;
    const bool fromWizard = table->wizardModes && !wizardMethodSetName.IsEmpty();
    // Copied before the run, because the table's method is replaced further down.
    const CString methodName = table->GetMethod().GetName();
    // False stands for a failed check as well as a cancelled dialog; the table then keeps its
    // method and nothing is recorded.
    if (!RunSampleSet())
        return;
    // A run from the wizard is recorded as kind 4 under the wizard's method set name, any other as
    // kind 3 under the sample set method's name.
    RecordLastAction(fromWizard ? 4 : 3, fromWizard ? wizardMethodSetName : methodName);
    table->NewSampleSetMethod();
    table->OnNewMethod();
    if (CView* running = FindViewOfClass(RUNTIME_CLASS(TabRunningSampleTableView)))
        CTableView::ShowTabOfView(running);
}

bool CDrummelinDoc::RunSampleSet()
{
    // The order matters: everything that can refuse the method comes before the defaults are sent,
    // and the queue entry is built last from what the checks resolved. Only IDOK from the run
    // dialog gives true.
    TabSampleTableView* table = SampleTable();
    if (table == nullptr)
        return false;
    SampleSetMethod& method = table->GetMethod();
    if (!userMayRun(method)) {
        AfxMessageBox(IDS_RUN_NOT_ALLOWED);
        return false;
    }
    // When the rear injections were rearranged the run ends here, and the user has to give the
    // command again.
    if (dualTowerMode != 0 && (dualTowerPairing == 0 || dualTowerPairing == 1) && table->PairRearInjections())
        return false; // the user sees the new order first
    if (!CheckSampleSetMethod(method))
        return false;

    // Each method set once: its instrument method by the set's name.
    CMapNameToInstMethDB methods;
    // Keyed by the upper-case name, so lines naming "Assay" and "ASSAY" share one fetch.
    std::map<QString, CString> instMethOfSet;
    for (const SampleSetLine& line : method.lines) {
        if (!runLineNeedsMethodSet(line) || instMethOfSet.count(line.methSetName.toQString().toUpper()))
            continue;
        // The fetched method also lands in methods, where the next loop looks it up by name. One
        // set without an instrument method stops the whole run.
        const InstMeth* instMeth = FetchInstrumentMethodOfSet(line.methSetName, methods);
        if (instMeth == nullptr)
            return false;
        instMethOfSet[line.methSetName.toQString().toUpper()] = instMeth->GetName();
    }
    // A second pass over all lines, because the injectors depend on the line and not only on its
    // method set: two lines sharing a set are fetched once but checked twice.
    for (const SampleSetLine& line : method.lines) {
        const auto resolved = instMethOfSet.find(line.methSetName.toQString().toUpper());
        if (runLineNeedsMethodSet(line) && resolved != instMethOfSet.end() &&
            !CheckInjectorsForLine(line, *methods.Lookup(resolved->second), dualTowerMode != 0))
            return false;
    }
    // Sent only now, so a method refused above leaves the system's defaults as they were.
    if (!UpdateSystemDefaults(false))
        return false;

    SampleSetQueueEntry entry;
    for (const std::unique_ptr<InstMeth>& instMeth : methods.Methods()) {
        // Names and ids are pushed in pairs; the same index in both lists means the same
        // instrument method.
        entry.instMethNames.push_back(instMeth->GetName());
        entry.instMethIds.push_back(instMeth->GetId());
    }
    if (!ResolveInstrumentMatches(methods, entry.matches))
        return false;
    fillRunEntry(entry, *table);

    const int answer = RunDialogChoice(*this, *table, entry).Run();
    // Done after a cancelled dialog too; only the returned answer tells the two apart.
    chromProjectName =
        ProjectContext::Current() != nullptr ? ProjectContext::Current()->ProjectName() : CString();
    StoreChromProjectName();
    nextQueueReadTick = 0;
    return answer == IDOK;
}

void CDrummelinDoc::fillRunEntry(SampleSetQueueEntry& entry, const TabSampleTableView& table) const
{
    const ProjectContext* context = ProjectContext::Current();
    // Without a project context the entry's user and project stay as they were constructed.
    if (context != nullptr) {
        entry.user = context->UserName();
        entry.project = context->ProjectName();
    }
    entry.serviceNode = defaults.serviceNode;
    entry.acquisitionNode = defaults.acquisitionNode;
    entry.printer = defaults.printer;
    entry.defaultsValue = defaults.entryValue;
    if (CMainFrame* frame = CMainFrame::Instance())
        entry.runValue = frame->m_prefs.runValue;
    // Run mode and suitability mode switch together: both from the wizard or both from the
    // defaults.
    entry.runMode = table.wizardModes ? table.wizardRunMode : defaults.runMode;
    entry.suitabilityMode = table.wizardModes ? table.wizardSuitMode : defaults.suitabilityMode;
    const SampleSetMethod& method = table.GetMethod();
    // Samples and standards are added up, so 6 sample and 2 standard injections give 8.
    entry.injectionCount = method.NumSampleInjections() + method.NumStandardInjections();
    entry.estimatedTime = float(method.EstimatedTime());
    entry.methodId = method.GetId();
    entry.methodName = method.GetName();
    // A validation test travels with the set only while the method it was loaded for is the one run.
    const bool allIds = std::none_of(std::begin(validationIds), std::end(validationIds),
                                     [](std::int32_t id) { return quint32(id) == GetNULL_IDENT(); });
    // A single null id among them is enough to keep the whole test out of the entry, as is a
    // method renamed since the test was loaded.
    if (validationActive != 0 && validationMethodName == method.GetName() && allIds) {
        entry.validationActive = true;
        entry.validationMethodName = validationMethodName;
        entry.validationIds.assign(std::begin(validationIds), std::end(validationIds));
    }
}
