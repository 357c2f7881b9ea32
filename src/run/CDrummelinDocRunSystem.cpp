// The run's exchanges with the system and the database: the instrument matches, the defaults the
// system applies to new entries, and the temporary method an unnamed run is stored under.
#include "CDrummelinDoc.h"
#include "MatchInstDlg.h"
#include "TabSampleTableView.h"

#include <acquisition/CMainFrame.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <dialogs/SelectPrinterDlg.h>
#include <model/data/SampleSetDB.h>
#include <model/data/acquisition/CMapNameToInstMethDB.h>
#include <model/data/acquisition/ChromSys.h>
#include <model/data/acquisition/InstConfig.h>
#include <model/data/acquisition/InstrumentMatchesDB.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/runset_ids.h>

namespace {

constexpr int kRunModePrint = 2;

// Sets the flag on a difference but never clears it, so a run of calls can share one flag that
// tells whether anything changed.
template <class T> void takeIfChanged(T& kept, const T& now, bool& changed)
{
    if (kept == now)
        return;
    kept = now;
    changed = true;
}

} // namespace

// Extends the caller's matches in place. True means the run may go on, which includes having no
// methods at all, even without a configuration; false means that an error was reported, the wizard
// was left, or there is no configuration.
bool CDrummelinDoc::ResolveInstrumentMatches(CMapNameToInstMethDB& methods, InstrumentMatches& matches)
{
    if (methods.IsEmpty())
        return true;
    if (!config)
        return false;
    const InstrumentMatches needed =
        InstrumentMatchesDB::FindMatchesNeeded(methods, *config, matches, compatibilityLists);
    if (needed.empty())
        return true;
    // The new matches must be in the list before the assignment, which works on the whole list and
    // reports in `open` what it could not settle.
    matches.insert(matches.end(), needed.begin(), needed.end());
    std::vector<std::size_t> open;
    if (int rc = InstrumentMatchesDB::AssignUniqueMatches(matches, *config, compatibilityLists, open)) {
        ReportDatabaseError(rc, Resources::string(IDS_MATCH_INSTRUMENTS));
        return false;
    }
    if (open.empty())
        return true;
    MatchInstDlg wizard(IDS_MATCH_INSTRUMENTS, nullptr, matches, open, config->instruments, methods,
                        compatibilityLists);
    // Leaving the wizard by anything but Finish ends here, before the store, so nothing of it
    // reaches the database.
    if (wizard.DoModal() != ID_WIZFINISH)
        return false;
    if (int rc = InstrumentMatchesDB::Store(matches, config->id)) {
        ReportDatabaseError(rc, Resources::string(IDS_MATCH_INSTRUMENTS));
        return false;
    }
    return true;
}

// Gathers the current values into the document's defaults and sends them to the system only if at
// least one differs from what was held. False means the printer choice was cancelled or the system
// returned an error.
bool CDrummelinDoc::UpdateSystemDefaults(bool askPrinter)
{
    bool changed = false;
    CMainFrame* frame = CMainFrame::Instance();
    if (frame != nullptr) {
        // The locals start from the held values, so a mode that the bar leaves untouched compares
        // equal and counts as no change.
        int runMode = defaults.runMode;
        int suitabilityMode = defaults.suitabilityMode;
        frame->m_wndModeBar.GetModes(runMode, suitabilityMode);
        takeIfChanged(defaults.runMode, runMode, changed);
        takeIfChanged(defaults.suitabilityMode, suitabilityMode, changed);
    }
    const ProjectContext* context = ProjectContext::Current();
    if (context != nullptr && context->Connection() != nullptr)
        takeIfChanged(defaults.serviceNode, CString(context->Connection()->GetServiceNode()), changed);
    takeIfChanged(defaults.acquisitionNode, node, changed);
    // The frame's preferred printer only fills a gap; a printer already in the defaults is kept.
    if (defaults.printer.IsEmpty() && frame != nullptr)
        takeIfChanged(defaults.printer, frame->m_prefs.printer, changed);
    // The user is asked only if the mode prints and the preference above gave no printer either.
    if (askPrinter && defaults.runMode == kRunModePrint && defaults.printer.IsEmpty()) {
        SelectPrinterDlg printers(defaults.printer);
        if (printers.DoModal() != IDOK)
            return false;
        takeIfChanged(defaults.printer, printers.GetPrinter(), changed);
        // The choice also becomes the frame's preference, so that a later call with an empty
        // printer finds it without asking.
        if (frame != nullptr) {
            frame->m_prefs.printer = defaults.printer;
            frame->SaveRunDefaults();
        }
    }
    // Nothing to send, or no system to send it to, counts as success.
    if (!changed || !chromSys)
        return true;
    if (int code = chromSys->SetDefaults(defaults)) {
        ReportSystemError(code);
        return false;
    }
    return true;
}

// Stores the table's method under the reserved run name and points the queue entry at that
// version. The entry is written only after a successful store, so on failure it keeps its old
// method.
bool CDrummelinDoc::StoreTemporaryMethod(SampleSetQueueEntry& entry)
{
    TabSampleTableView* table = SampleTable();
    const ProjectContext* context = ProjectContext::Current();
    if (table == nullptr || context == nullptr)
        return false;
    SampleSetMethod& method = table->GetMethod();
    // Name and comment are read before the store, as both are put back on the table's method
    // afterwards.
    const CString ownName = method.GetName();
    const CString comment = method.GetComment();
    const int rc = method.StoreReserved(Method::kRunName, context->UserName());
    // The id has to be taken now: the next call turns the method into a new, unstored one.
    const quint32 storedId = method.GetId();
    // The table's method is unstored again under its own name: the version just stored belongs to this
    // run alone, and a later save makes a method of its own.
    method.MakeNewFromTemplate(ownName);
    method.SetComment(comment);
    // Tested only after the name and comment are back, so a failed store also leaves the table's
    // method as the user knew it.
    if (rc != 0) {
        ReportDatabaseError(rc, Resources::string(IDS_RUN_TEMPORARY_NOT_STORED));
        return false;
    }
    entry.methodId = storedId;
    entry.methodName = Method::kRunName;
    // An entry that continues an existing set needs that set's record to refer to the new method
    // too.
    if (entry.continueSetId != GetNULL_IDENT())
        SampleSetDB::AssignNewMethodId(entry.continueSetId, storedId, entry.methodName);
    return true;
}
