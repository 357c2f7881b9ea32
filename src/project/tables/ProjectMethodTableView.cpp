/*
 * Backs the project table of methods: it reads each row into a MethodRow (project, id, name,
 * kind), and the command states, opening, deleting and view-as commands decide from that copy.
 * Rows may belong to another project than the current one, so opening and deleting switch to the
 * row's project, resolve the name to its current version, and switch back before going on. The
 * state functions feed both the greying handlers and the handlers that act, and some of the latter
 * ask them again before acting. View-as collects the ids or keys of related objects and hands them
 * on as a filter for another table.
 */
#include "ProjectMethodTableView.h"

#include "LockSelection.h"
#include "TableRights.h"

#include <audit/AccessMethodDialog.h>
#include <audit/CompareMethodsWindow.h>
#include <base/data/MsgBoard.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <methods/InstrumentEditorDoc.h>
#include <methods/InstrumentEditorHints.h>
#include <model/data/ExportMeth.h>
#include <model/data/LSCalibration.h>
#include <model/data/Method.h>
#include <model/data/MethodAudit.h>
#include <model/data/MethodObjects.h>
#include <model/data/ValTestResult.h>
#include <model/ui/ShellApp.h>
#include <model/ui/ShellFrame.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <project/ProjectOptions.h>
#include <resources/app_ids.h>
#include <resources/common_ids.h>
#include <resources/methodtable_ids.h>
#include <resources/objtables_ids.h>
#include <resources/procserver_ids.h>
#include <resources/project_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/viewas_ids.h>
#include <run/CDrummelinDoc.h>
#include <run/RunSamplesHints.h>
#include <run/TabSampleTableView.h>
#include <set>

// ID_PROJECT_OPEN and ID_OPEN_SELECTED_OBJECT run the same handler but are greyed by different
// ones: the second is also disabled while the document is in a data selection mode.
IMPLEMENT_DYNCREATE(ProjectMethodTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectMethodTableView, ProjectBaseTableView)
ON_WM_TIMER()
ON_COMMAND(ID_PROJECT_OPEN, &ProjectMethodTableView::OnOpenMethod)
ON_COMMAND(ID_OPEN_SELECTED_OBJECT, &ProjectMethodTableView::OnOpenMethod)
ON_UPDATE_COMMAND_UI(ID_PROJECT_OPEN, &ProjectMethodTableView::OnUpdateOpen)
ON_UPDATE_COMMAND_UI(ID_OPEN_SELECTED_OBJECT, &ProjectMethodTableView::OnUpdateOpenSelected)
ON_UPDATE_COMMAND_UI(ID_METHOD_DIFFERENCES, &ProjectMethodTableView::OnUpdateMethodDifferences)
ON_COMMAND(ID_METHOD_DIFFERENCES, &ProjectMethodTableView::OnMethodDifferences)
ON_COMMAND(ID_METHOD_ACCESS, &ProjectMethodTableView::OnMethodAccess)
ON_UPDATE_COMMAND_UI(ID_METHOD_ACCESS, &ProjectMethodTableView::OnUpdateMethodAccess)
ON_UPDATE_COMMAND_UI(ID_PROJECT_DELETE, &ProjectMethodTableView::OnUpdateDelete)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &ProjectMethodTableView::OnUpdateCopy)
ON_COMMAND(ID_VIEW_AS_SAMPLE_SETS, &ProjectMethodTableView::OnViewAsSampleSets)
ON_COMMAND(ID_VIEW_AS_INJECTIONS, &ProjectMethodTableView::OnViewAsInjections)
ON_COMMAND(ID_VIEW_AS_CHANNELS, &ProjectMethodTableView::OnViewAsChannels)
ON_COMMAND(ID_VIEW_AS_RESULTS, &ProjectMethodTableView::OnViewAsResults)
ON_COMMAND(ID_VIEW_AS_RESULT_SETS, &ProjectMethodTableView::OnViewAsResultSets)
ON_COMMAND(ID_VIEW_AS_PEAKS, &ProjectMethodTableView::OnViewAsPeaks)
ON_COMMAND(ID_VIEW_AS_MWD_CURVES, &ProjectMethodTableView::OnViewAsMwdCurves)
ON_COMMAND(ID_VIEW_AS_CALIBRATION_CURVES, &ProjectMethodTableView::OnViewAsCalibrationCurves)
ON_COMMAND(ID_VIEW_AS_LS_CALIBRATIONS, &ProjectMethodTableView::OnViewAsLsCalibrations)
ON_COMMAND(ID_VIEW_AS_VALIDATION_RESULTS, &ProjectMethodTableView::OnViewAsValidationResults)
ON_COMMAND(ID_VIEW_AS_AUDIT_TRAIL, &ProjectMethodTableView::OnViewAsAuditTrail)
END_MESSAGE_MAP()

namespace {

// This 3 names the table, while kMethodTableReportKind below is a 3 that names a kind of method.
// The two are compared with different things and must not be swapped, although the numbers agree.
constexpr int kMethodTableType = 3;
constexpr int kMethodTableCopyKind = 5;
constexpr int kMethodTableReportKind = 3;
constexpr int kMethodTableValidationKind = 13;
// Removing a method whose versions made stored data.
constexpr int kMethodTableRestrictedRight = 24;
constexpr int kMethodTableError = 3;
// The column of the method's type, shown by name.
constexpr int kMethodTypeField = 30053;
// The options that give the curve tables their light-scattering and molecular-weight curves.
constexpr int kMethodTableGpcOption = 3;
// Either this option or kMethodTableGpcOption is enough for the molecular-weight curves to be
// offered; the popup joins the two with an or.
constexpr int kMethodTableGpcvOption = 4;
constexpr int kMethodTableLightScatteringOption = 11;

// The refusal when the user lacks the right to remove methods of a kind.
kw::res::StringId methodRemoveRefusal(int type)
{
    // The numbers are method kinds, and the result is the text shown when TableUserMay refuses the
    // removal. Kind 8 shares the instrument methods' text. A kind without a case of its own gets
    // the type 15 text, so a newly added kind needs a case here or it will be refused under the
    // wrong name.
    switch (type) {
    case Method::kInstrumentMethod:
    case 8:
        return IDS_NO_RIGHT_INSTRUMENT_METHODS;
    case Method::kProcessingMethod:
        return IDS_NO_RIGHT_PROCESSING_METHODS;
    case kMethodTableReportKind:
        return IDS_NO_RIGHT_REPORT_METHODS;
    case Method::kMethodSet:
        return IDS_NO_RIGHT_METHOD_SETS;
    case Method::kSampleSetMethod:
        return IDS_NO_RIGHT_SAMPLE_SET_METHODS;
    case Method::kWizardTemplate:
        return IDS_NO_RIGHT_WIZARD_TEMPLATES;
    case ExportMeth::kKind:
        return IDS_NO_RIGHT_EXPORT_METHODS;
    case kMethodTableValidationKind:
        return IDS_NO_RIGHT_VALIDATION_METHODS;
    case 14:
        return IDS_NO_RIGHT_TYPE14_METHODS;
    default:
        return IDS_NO_RIGHT_TYPE15_METHODS;
    }
}

// Asks about the current project, so the answer can change between SwitchToProject and
// GoBackToCorlinth. OpenSelectedObject relies on that and calls it while the row's project is
// current.
bool validationOptionHolds()
{
    return CurrentProjectHasOption(ProjectOption::Validation);
}

} // namespace

ProjectMethodTableView::ProjectMethodTableView()
    : ProjectBaseTableView(kMethodTableType, kMethodTableCopyKind),
      m_typeNames(kMethodTypeField, {{Method::kInstrumentMethod, IDS_METHOD_TYPE_INSTRUMENT},
                                     {Method::kProcessingMethod, IDS_METHOD_TYPE_PROCESSING},
                                     {kMethodTableReportKind, IDS_METHOD_TYPE_REPORT},
                                     {Method::kMethodSet, IDS_METHOD_TYPE_METHOD_SET},
                                     {Method::kSampleSetMethod, IDS_METHOD_TYPE_SAMPLE_SET},
                                     {Method::kWizardTemplate, IDS_METHOD_TYPE_WIZARD_TEMPLATE},
                                     {ExportMeth::kKind, IDS_METHOD_TYPE_EXPORT},
                                     {kMethodTableValidationKind, IDS_METHOD_TYPE_VALIDATION}})
{
}

ProjectDoc* ProjectMethodTableView::methodDocument() const
{
    return dynamic_cast<ProjectDoc*>(GetDocument());
}

void ProjectMethodTableView::OnInitialUpdate()
{
    // The names go in before the base's OnInitialUpdate runs, so whatever that sets up already
    // finds them in place.
    m_typeNames.Install(*this);
    ProjectBaseTableView::OnInitialUpdate();
    allowDeletingOutsideSelection();
}

// Reads a row into a copy that stays usable after the row is gone. On false, out may be partly
// filled, because reading stops at the first field that fails. An id of -1 is not a failure here:
// callers that need a stored version test for it themselves.
bool ProjectMethodTableView::GetRowObjectInfo(const void* row, MethodRow& out) const
{
    if (row == nullptr)
        return false;
    // The base's version is called by its qualified name on purpose. This class's GetRowObjectId
    // calls GetRowObjectInfo, so an unqualified call would recurse without end.
    out.id = ProjectBaseTableView::GetRowObjectId(row);
    return GetRowName(row, out.name) && GetRowInteger(row, out.type) && GetRowProjectName(row, out.project);
}

// Both an unreadable row and a method without an id give -1, but only the second is reported to
// the message board, since only then is there a name to report.
int ProjectMethodTableView::GetRowObjectId(const void* row) const
{
    MethodRow method;
    if (!GetRowObjectInfo(row, method))
        return -1;
    if (method.id == -1)
        MsgBoard::General(kMethodTableError, IDS_METHOD_WITHOUT_ID, {method.name});
    return method.id;
}

// Appends to out without clearing it and stops at the first unreadable row, so on false it holds
// the rows read before that one. Callers that index the result must check the return value first;
// an empty selection returns true with nothing added.
bool ProjectMethodTableView::selectedMethods(std::vector<MethodRow>& out) const
{
    // The cast lets this const method reach the table, which it uses for reading only.
    auto& table = const_cast<ProjectMethodTableView*>(this)->Table();
    for (int index : table.GetSelectedRows()) {
        MethodRow method;
        if (!GetRowObjectInfo(table.GetRow(index), method))
            return false;
        out.push_back(method);
    }
    return true;
}

// Returns true when the caller may go on, which does not promise a usable id. For example, a row
// with id 40 whose name and kind now resolve to 52 leaves with 52, while a name that resolves to
// nothing leaves with -1. The callers make the row's project current first, because the lookup is
// by name and kind and is given no project.
bool ProjectMethodTableView::resolveCurrentVersion(MethodRow& method) const
{
    // A method without an id, or one already removed, keeps the id of its row: the lookup by name
    // could otherwise swap in a different version.
    if (method.id == -1 || Method::IsRemoved(quint32(method.id)))
        return true;
    const ProjectDoc* document = methodDocument();
    if (document != nullptr && document->viewAsSourceType != 0) {
        AfxMessageBoxFormat(IDS_PR_METHOD_VIEWED_AS, MB_OK, 0, method.name);
        return false;
    }
    const quint32 current = Method::IdFromName(method.name, method.type);
    // The lookup's null ident is turned into -1, the mark MethodRow uses for no stored version, so
    // later tests need to know one value only.
    method.id = current == GetNULL_IDENT() ? -1 : int(current);
    return true;
}

// ---- Command states

int ProjectMethodTableView::HasRemovePrivilege(const void* row)
{
    MethodRow method;
    if (!GetRowObjectInfo(row, method))
        return 0;
    return Method::IsDeletable(method.name, method.type) ? 1 : 0;
}

// Outside the schema level, one deletable row among those selected is enough to offer the command;
// the rows that may not go are refused one at a time in DeleteSelectedObjects. With nothing
// selected there, allowed stays 0 and the command is hidden rather than disabled.
int ProjectMethodTableView::DeleteState()
{
    const CommandStates::Inputs in = commandInputs();
    if (!in.schemaLevel) {
        int allowed = 0;
        for (int index : Table().GetSelectedRows())
            allowed |= HasRemovePrivilege(Table().GetRow(index));
        if (allowed == 0)
            return CommandStates::Hidden;
    }
    if (in.SelectionOn())
        return CommandStates::Hidden;
    return in.rowsSelected ? CommandStates::Enabled : CommandStates::Disabled;
}

// Narrows the base's ReportState and never widens it. An empty selection stays enabled. Otherwise
// one method that can be reported suffices: a wizard template together with a processing method is
// enabled, a wizard template alone is disabled. Validation methods count as reportable only with
// the validation option.
int ProjectMethodTableView::ReportCommandState()
{
    const int state = ReportState();
    if (state != CommandStates::Enabled)
        return state;
    std::vector<MethodRow> methods;
    selectedMethods(methods);
    if (Table().GetSelectedRows().empty())
        return CommandStates::Enabled;
    const bool option = validationOptionHolds();
    for (const MethodRow& method : methods) {
        const bool reportless = method.type == Method::kWizardTemplate || method.type == 14 ||
                                method.type == 15 || (method.type == kMethodTableValidationKind && !option);
        if (!reportless)
            return CommandStates::Enabled;
    }
    return CommandStates::Disabled;
}

// One method of a kind outside the set enables the command, so a mixed selection passes. Unlike
// the report command, an empty selection is disabled here, and validation methods never count,
// whatever the project's options.
int ProjectMethodTableView::ProcessAndReportCommandState(bool)
{
    std::vector<MethodRow> methods;
    selectedMethods(methods);
    static const std::set<int> unprocessed{Method::kWizardTemplate, kMethodTableValidationKind, 14, 15};
    for (const MethodRow& method : methods)
        if (unprocessed.count(method.type) == 0)
            return CommandStates::Enabled;
    return CommandStates::Disabled;
}

int ProjectMethodTableView::MethodDifferencesState()
{
    const CommandStates::Inputs in = commandInputs();
    std::vector<MethodRow> methods;
    // The order of these tests matters: the count of two and the successful read come before
    // methods[0] and methods[1] are touched, and the short-circuit keeps a shorter list from being
    // indexed.
    if (!in.SelectionOff() || in.schemaLevel || Table().GetSelectedRows().size() != 2 ||
        !selectedMethods(methods) || methods[0].type != methods[1].type)
        return CommandStates::Hidden;
    if (methods[0].type == kMethodTableValidationKind && !validationOptionHolds())
        return CommandStates::Hidden;
    return CommandStates::Enabled;
}

int ProjectMethodTableView::MethodAccessState()
{
    const ProjectDoc* document = methodDocument();
    return document != nullptr && document->dataSelectionMode == 0 && Table().GetSelectedRows().size() == 1
               ? CommandStates::Enabled
               : CommandStates::Disabled;
}

void ProjectMethodTableView::OnUpdateMethodAccess(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(MethodAccessState() == CommandStates::Enabled);
}

// The state is asked again because the command can arrive without its menu item having been
// updated first. It also guarantees exactly one selected row, so methods[0] exists once the read
// succeeds. An id of -1 is turned away, as the cast to quint32 would make it 4294967295.
void ProjectMethodTableView::OnMethodAccess()
{
    std::vector<MethodRow> methods;
    if (MethodAccessState() != CommandStates::Enabled || !selectedMethods(methods) || methods[0].id == -1)
        return;
    runMethodAccess(quint32(methods[0].id), methods[0].project);
}

// Shared by the menu command and the document hint. The first callback sends the ids chosen in the
// dialog for processing and reporting as a single entry, which works because they all belong to
// the one project passed in. The second lets the dialog ask whether the document is busy.
void ProjectMethodTableView::runMethodAccess(quint32 id, const CString& project)
{
    AccessMethodDialog dialog(
        id, this,
        [this, project](const std::vector<quint32>& ids) {
            ClipBoardIds entry;
            entry.project = project;
            entry.ids.assign(ids.begin(), ids.end());
            ClipBoardIdsSet entries;
            entries.push_back(entry);
            SubmitEntries(ProcRequests::kProcessAndReport, entries);
        },
        [this] {
            const ProjectDoc* document = methodDocument();
            return document != nullptr && document->busy != 0;
        });
    // DoModal returns when the dialog has closed, so the reload after it sees what was changed
    // there, and the callbacks' captured view is in use during that time only.
    dialog.DoModal();
    // Locks and restores change what the table lists.
    LoadViewFilter(true);
}

void ProjectMethodTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    // A method access hint ends here even when it cannot be acted on, and the base does not see
    // it. The hint carries an id without a project, so the current project's name is used, and the
    // test for a value above 0 keeps a negative number from being cast to a huge id.
    if (const auto* method = projecthint::kMethodAccess.Read(lHint, pHint)) {
        const ProjectContext* context = ProjectContext::Current();
        if (context != nullptr && method->value > 0)
            runMethodAccess(quint32(method->value), context->ProjectName());
        return;
    }
    ProjectBaseTableView::OnUpdate(pSender, lHint, pHint);
}

void ProjectMethodTableView::OnMethodDifferences()
{
    std::vector<MethodRow> methods;
    if (MethodDifferencesState() != CommandStates::Enabled || !selectedMethods(methods) ||
        methods[0].id == -1 || methods[1].id == -1)
        return;
    CompareMethodsWindow::Run(quint32(methods[0].id), quint32(methods[1].id), this);
}

// The set of names catches duplicates: insert reports false for a name already present, so two
// selected versions of one method hide the command. A single method of another kind does the same.
int ProjectMethodTableView::MethodCommandState()
{
    const CommandStates::Inputs in = commandInputs();
    if (in.SelectionOn() || in.schemaLevel)
        return CommandStates::Hidden;
    std::vector<MethodRow> methods;
    if (Table().GetSelectedRows().empty() || !selectedMethods(methods) || !validationOptionHolds())
        return CommandStates::Hidden;
    std::set<CString> names;
    for (const MethodRow& method : methods)
        if (method.type != kMethodTableValidationKind || !names.insert(method.name).second)
            return CommandStates::Hidden;
    return CommandStates::Enabled;
}

// The kinds listed are exactly those OnOpenMethod has a case for; change both together, or the
// command is enabled and does nothing. Report and export methods are absent here but are handled
// by OpenSelectedObject.
bool ProjectMethodTableView::PassesOpenTest()
{
    static const std::set<int> opened{Method::kInstrumentMethod, Method::kProcessingMethod,
                                      Method::kMethodSet,        Method::kSampleSetMethod,
                                      Method::kWizardTemplate,   kMethodTableValidationKind};
    std::vector<MethodRow> methods;
    return Table().GetSelectedRows().size() == 1 && selectedMethods(methods) &&
           opened.count(methods[0].type) != 0;
}

void ProjectMethodTableView::OnUpdateOpen(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(PassesOpenTest());
}

void ProjectMethodTableView::OnUpdateOpenSelected(CCmdUI* pCmdUI)
{
    const ProjectDoc* document = methodDocument();
    pCmdUI->Enable(document != nullptr && document->dataSelectionMode == 0 && PassesOpenTest());
}

void ProjectMethodTableView::OnUpdateMethodDifferences(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(MethodDifferencesState() == CommandStates::Enabled);
}

void ProjectMethodTableView::OnUpdateDelete(CCmdUI* pCmdUI)
{
    // The verdict is kept in deleteAllowed as well as shown on the menu item. Hidden and Disabled
    // look the same here, since just Enabled enables it.
    const int state = DeleteState();
    deleteAllowed = state == CommandStates::Enabled;
    pCmdUI->Enable(deleteAllowed);
}

void ProjectMethodTableView::OnUpdateCopy(CCmdUI* pCmdUI)
{
    const ProjectDoc* document = methodDocument();
    pCmdUI->Enable(document != nullptr && document->dataSelectionMode == 0 &&
                   CopyState() == CommandStates::Enabled);
}

// ---- Opening

void ProjectMethodTableView::DoubleClick(int, int)
{
    // The document's action decides. With action 0 a kind that does not open is passed over
    // silently, while an action without a case brings a message.
    const ProjectDoc* document = methodDocument();
    if (document == nullptr)
        return;
    switch (document->action) {
    case 0:
        if (PassesOpenTest())
            OnOpenMethod();
        break;
    case 1:
    case 3:
    case 6:
        PerformSelectionAction();
        break;
    default:
        AfxMessageBox(IDS_ACTION_NOT_OFFERED, MB_OK);
        break;
    }
}

void ProjectMethodTableView::openInMethodEditor(int kind, const CString& name, UINT modeCommand)
{
    ShellFrame* main = ShellFrame::Get();
    ShellApp* application = ShellApp::Get();
    if (main == nullptr || application == nullptr)
        return;
    // PostMessage queues the command and returns at once, so the lines below must not count on it
    // having been carried out. That is why the editor is shown here when its document does not
    // exist yet.
    AfxGetMainWnd()->PostMessage(WM_COMMAND, modeCommand, 0);
    InstrumentEditorDoc* editor = application->GetInstrumentEditorDocument();
    if (editor == nullptr) {
        main->ShowInstrumentEditor();
        // The document is looked up again because showing the editor is what may have created it;
        // it can still be null, hence the second test.
        editor = application->GetInstrumentEditorDocument();
    }
    if (editor == nullptr)
        return;
    // The processing pane that could not be shown leaves the person where they were.
    if (editor->OpenMethod(kind, name, 1) && kind == Method::kProcessingMethod)
        main->OnBrowseProject();
}

void ProjectMethodTableView::openSampleSetMethodInRunSamples(const CString& name)
{
    ShellFrame* main = ShellFrame::Get();
    ShellApp* application = ShellApp::Get();
    if (main == nullptr || application == nullptr)
        return;
    AfxGetMainWnd()->PostMessage(WM_COMMAND, ID_RUN_SAMPLES, 0);
    // Run samples not visited yet has no document for the method to open in: it is made now.
    CDrummelinDoc* run = application->GetSampleRunDocument();
    if (run == nullptr) {
        main->ShowRunSamples();
        run = application->GetSampleRunDocument();
    }
    // A null document or a missing view both end as a null sampleTable, and then nothing is
    // opened.
    auto* sampleTable =
        run ? dynamic_cast<TabSampleTableView*>(run->FindViewOfClass(RUNTIME_CLASS(TabSampleTableView)))
            : nullptr;
    if (sampleTable != nullptr)
        sampleTable->OpenSampleSetMethod(name);
}

void ProjectMethodTableView::OnOpenMethod()
{
    // Takes the first selected row alone; the menu items are enabled for exactly one.
    const std::vector<int> selected = Table().GetSelectedRows();
    MethodRow method;
    if (selected.empty() || !GetRowObjectInfo(Table().GetRow(selected.front()), method))
        return;
    switch (method.type) {
    case Method::kInstrumentMethod:
        openInMethodEditor(method.type, method.name, ID_NEW_METHOD_SET);
        break;
    case Method::kProcessingMethod:
        openInMethodEditor(method.type, method.name, ID_NEW_INSTRUMENT_METHOD);
        break;
    case Method::kMethodSet:
        openInMethodEditor(method.type, method.name, ID_NEW_PROCESSING_METHOD);
        break;
    case Method::kSampleSetMethod:
        // No opens the method in run samples; any other answer opens it through
        // OpenSelectedObject, in the sample table.
        if (AfxMessageBox(IDS_OPEN_SAMPLE_SET_METHOD_HERE, MB_YESNO | MB_ICONQUESTION) == IDNO)
            openSampleSetMethodInRunSamples(method.name);
        else
            OpenSelectedObject(0, 0, 0);
        break;
    case Method::kWizardTemplate:
        RunSampleSetWizard(method.project, method.name);
        break;
    case kMethodTableValidationKind:
        OpenSelectedObject(0, 0, 0);
        break;
    default:
        break;
    }
}

// Goes through the selected rows in order. A row that cannot be read or resolved, or a sample-set
// method or wizard template while IsCorlinth holds, ends the whole loop, so later rows stay
// unopened. A refused validation method is skipped and the loop continues.
void ProjectMethodTableView::OpenSelectedObject(int, int, int)
{
    ProjectDoc* document = methodDocument();
    if (document == nullptr)
        return;
    for (int index : Table().GetSelectedRows()) {
        MethodRow method;
        if (!GetRowObjectInfo(Table().GetRow(index), method))
            return;
        if (method.id != 0) {
            document->SwitchToProject(method.project, 1);
            const bool resolved = resolveCurrentVersion(method);
            // Worked out while the row's project is current, because both tests ask about the
            // current project; after the switch back they would answer for another one.
            const bool refused = resolved && method.type == kMethodTableValidationKind &&
                                 !(InValidationProject() && validationOptionHolds());
            // The switch back comes before either result is acted on, so no return or continue
            // leaves the row's project current.
            document->GoBackToCorlinth(1);
            if (!resolved)
                return;
            if (refused) {
                AfxMessageBox(IDS_VALIDATION_METHOD_OUTSIDE, MB_OK);
                continue;
            }
        }
        switch (method.type) {
        case Method::kInstrumentMethod:
            EditInstrumentMethod(method.project, method.name);
            break;
        case Method::kProcessingMethod:
            EditProcessingMethod(method.project, method.name);
            break;
        case kMethodTableReportKind:
            EditReportMethod(method.project, method.name);
            break;
        case Method::kMethodSet:
            EditMethodSet(method.project, method.name);
            break;
        case Method::kSampleSetMethod:
            if (document->IsCorlinth()) {
                MsgBoard::General(kMethodTableError, IDS_SAMPLE_SET_METHOD_FAMILY);
                return;
            }
            OpenMethodInSampleTable(method.project, method.name);
            break;
        case Method::kWizardTemplate:
            if (document->IsCorlinth()) {
                MsgBoard::General(kMethodTableError, IDS_WIZARD_TEMPLATE_FAMILY);
                return;
            }
            RunSampleSetWizard(method.project, method.name);
            break;
        case ExportMeth::kKind:
            ShowExportMethodSheet(method.project, method.name);
            break;
        case kMethodTableValidationKind:
            ShowMethodInValidationCenter(quint32(method.id));
            break;
        default:
            break;
        }
    }
}

// ---- Deleting

int ProjectMethodTableView::DeleteSelectedObjects(const void* row, int ask)
{
    ProjectDoc* document = methodDocument();
    MethodRow method;
    // These failures return before the project is switched, so they need no switch back.
    if (document == nullptr || !GetRowObjectInfo(row, method))
        return kNotDeleted;
    document->SwitchToProject(method.project, 1);
    // The checks sit in a lambda so that each early return lands on the single GoBackToCorlinth
    // below. A return straight from the method would leave the row's project current.
    const int answer = [&] {
        if (!resolveCurrentVersion(method))
            return kNotDeleted;
        const ProjectContext* context = ProjectContext::Current();
        bool restricted = false;
        CString holder;
        if (context == nullptr ||
            Method::GetAccess(method.name, method.type, context->UserName(), restricted, holder) != 0)
            return kNotDeleted;
        if ((restricted || !holder.IsEmpty()) && m_confirmAll)
            RefreshCommandUi();
        // A restricted method needs two things: the special right, and then a confirmation.
        // Without the right the user is told and is not asked.
        if (restricted) {
            if (!TableUserMay(kMethodTableRestrictedRight)) {
                AfxMessageBox(IDS_METHOD_ACCESS_RESTRICTED, MB_OK);
                return kNotDeleted;
            }
            if (AfxMessageBox(IDS_METHOD_ACCESS_RESTRICTED_DELETE, MB_YESNO | MB_ICONEXCLAMATION) == IDNO)
                return kNotDeleted;
        } else if (!holder.IsEmpty()) {
            AfxMessageBox(IDS_METHOD_IN_USE, MB_OK);
            return kNotDeleted;
        }
        if (method.id == -1)
            return kNotDeleted;
        // A negative privilege means the kind has no right to test, and the deletion is dropped
        // without a message. Otherwise the right belongs to the kind, so the same user may be able
        // to remove one kind and not another.
        const int privilege = Method::RemovePrivilege(method.type);
        if (privilege < 0)
            return kNotDeleted;
        if (!TableUserMay(privilege)) {
            AfxMessageBox(methodRemoveRefusal(method.type), MB_OK);
            return kNotDeleted;
        }
        // Remove returns 0 on success, which is mapped to kDeleted; any other value leaves the row
        // in the table.
        return Method::Remove(quint32(method.id), method.type, context->UserName()) == 0 ? kDeleted
                                                                                         : kNotDeleted;
    }();
    document->GoBackToCorlinth(1);
    if (answer != kDeleted)
        return answer;
    // Reached after a successful removal only. From here on the code uses the method copy, not the
    // row, which may no longer exist.
    RemoveDeletedRow(row);
    ShellApp* application = ShellApp::Get();
    // The other documents may not be open, so each is tested before it is told. The method editor
    // hears about export and report methods alone; the project's own views are told for each kind.
    if (CDrummelinDoc* run = application ? application->GetSampleRunDocument() : nullptr)
        run->NotifyViews(nullptr, runhint::kMethodRemoved, nullptr);
    if (InstrumentEditorDoc* editor = application ? application->GetInstrumentEditorDocument() : nullptr) {
        if (method.type == ExportMeth::kKind)
            editor->UpdateAllViews(nullptr, instrumenthint::kExportMethodRemoved.code);
        else if (method.type == kMethodTableReportKind)
            editor->UpdateAllViews(nullptr, instrumenthint::kReportMethodRemoved.code);
    }
    document->UpdateAllViews(nullptr, projecthint::kMethodRemoved.code);
    return kDeleted;
}

// ---- View-as

void ProjectMethodTableView::OnViewAsSampleSets()
{
    // The view-as commands share this shape: a callback adds the objects belonging to one method,
    // given its id and kind, and the flag returned tells ShowViewAsFound whether there is anything
    // to show or the message given last applies.
    const bool found =
        ViewAsByIdPair([](IDENT id, int kind, Ids& out) { MethodObjects::SampleSets(id, kind, out); });
    ShowViewAsFound(*this, found, "SAMPLESET.ID", 12, IDS_VIEWAS_NO_SAMPLE_SETS);
}

void ProjectMethodTableView::OnViewAsInjections()
{
    const bool found =
        ViewAsByIdPair([](IDENT id, int kind, Ids& out) { MethodObjects::Injections(id, kind, out); });
    ShowViewAsFound(*this, found, "INJECTION.ID", 11, IDS_VIEWAS_NO_INJECTIONS);
}

void ProjectMethodTableView::OnViewAsChannels()
{
    const bool found =
        ViewAsByIdPair([](IDENT id, int kind, Ids& out) { MethodObjects::Channels(id, kind, out); });
    ShowViewAsFound(*this, found, "CHROMATOGRAM.ID", 2, IDS_VIEWAS_NO_CHANNELS);
}

void ProjectMethodTableView::OnViewAsResults()
{
    const bool found =
        ViewAsByIdPair([](IDENT id, int kind, Ids& out) { MethodObjects::Results(id, kind, out); });
    ShowViewAsFound(*this, found, "RESULT.ID", 5, IDS_VIEWAS_NO_RESULTS);
}

void ProjectMethodTableView::OnViewAsResultSets()
{
    const bool found =
        ViewAsByIdPair([](IDENT id, int kind, Ids& out) { MethodObjects::ResultSets(id, kind, out); });
    ShowViewAsFound(*this, found, "RESULTSET.ID", 13, IDS_VIEWAS_NO_RESULT_SETS);
}

void ProjectMethodTableView::OnViewAsPeaks()
{
    // The results of instrument and processing methods, listed by their peaks.
    const bool found =
        ViewAsByIdPair([](IDENT id, int kind, Ids& out) { MethodObjects::Results(id, kind, out); });
    // The ids collected are those of results, so the filter is on the peak's link to its result
    // and not on an id of the peak itself.
    ShowViewAsFound(*this, found, "PEAK.RES_ID", 20, IDS_VIEWAS_METHODS_NO_PEAKS);
}

void ProjectMethodTableView::OnViewAsMwdCurves()
{
    const bool found =
        ViewAsByIdPair([](IDENT id, int kind, Ids& out) { MethodObjects::GpcCurves(id, kind, out); });
    // The molecular-weight, calibration and light-scattering commands all pass 7 here; the field
    // named in the filter is what sets them apart.
    ShowViewAsFound(*this, found, "PEAKGPC.ID", 7, IDS_VIEWAS_NO_PEAKS);
}

void ProjectMethodTableView::OnViewAsCalibrationCurves()
{
    const bool found =
        ViewAsByIdPair([](IDENT id, int kind, Ids& out) { MethodObjects::CalibrationCurves(id, kind, out); });
    ShowViewAsFound(*this, found, "CALCURVE.ID", 7, IDS_VIEWAS_NO_CALIBRATION_CURVES);
}

void ProjectMethodTableView::OnViewAsLsCalibrations()
{
    // There is no direct lookup from method to calibration, so it takes two steps: the method's
    // results, then the calibration of each.
    const bool found = ViewAsByIdPair([](IDENT id, int kind, Ids& out) {
        Ids results;
        MethodObjects::Results(id, kind, results);
        for (IDENT result : results) {
            // Starts as the null ident, so a lookup that leaves it untouched passes on a defined
            // value and not leftover memory.
            quint32 calibration = GetNULL_IDENT();
            LSCalibration::GetResultOfLSCalib(result, calibration);
            AddViewAsId(calibration, out);
        }
    });
    ShowViewAsFound(*this, found, "LSCALIB.ID", 7, IDS_VIEWAS_NO_LS_CALIBRATIONS);
}

void ProjectMethodTableView::OnViewAsValidationResults()
{
    // Goes by id alone, as the lookup for validation results takes no kind.
    const bool found = ViewAsById(
        [](IDENT id, Ids& out) { ValTestResult::GetValidationResultsForMethod(quint32(id), out); });
    ShowViewAsFound(*this, found, "VALTESTRESULT.ID$", 37, IDS_VIEWAS_NO_RESULTS);
}

void ProjectMethodTableView::OnViewAsAuditTrail()
{
    // Audit records are found by a text key built from name and kind, not by id, so the version a
    // row stands for plays no part in the key.
    const bool found = ViewAsByKey([](const CString& name, int kind, std::vector<CString>& out) {
        out.push_back("=" + MethodAudit::RecordKey(name, kind));
    });
    ShowViewAsFound(*this, found, "AUDITTRAIL.KEY", 22, IDS_VIEWAS_NO_AUDIT_RECORDS);
}

// ---- Popup

int ProjectMethodTableView::PopupSelectionAction(int action)
{
    // Methods go to the client to be copied or to be processed and reported.
    return action == 1 || action == 6 ? action : 0;
}

// Replaces the state for two commands with this table's own tests and passes the given state
// through for the rest.
int ProjectMethodTableView::PopupItemState(UINT command, int state)
{
    if (command == ID_OPEN_SELECTED_OBJECT)
        return PassesOpenTest() ? CommandStates::Enabled : CommandStates::Disabled;
    if (command == ID_METHOD_ACCESS)
        return MethodAccessState();
    return state;
}

std::vector<UINT> ProjectMethodTableView::PopupViewAsCommands() const
{
    std::vector<MethodRow> methods;
    std::set<int> kinds;
    // If a row cannot be read, no kinds are gathered at all, and the popup falls back to the two
    // targets that are offered in any case.
    if (selectedMethods(methods))
        for (const MethodRow& method : methods)
            kinds.insert(method.type);
    auto holds = [&kinds](int kind) { return kinds.count(kind) != 0; };
    const bool instrument = holds(Method::kInstrumentMethod);
    const bool processing = holds(Method::kProcessingMethod);
    const bool sampleSet = holds(Method::kSampleSetMethod);
    const bool methodSet = holds(Method::kMethodSet);
    std::vector<UINT> offered{ID_VIEW_AS_VALIDATION_RESULTS, ID_VIEW_AS_AUDIT_TRAIL};
    // The first branch that fits decides, so instrument or processing methods in a mixed selection
    // outrank the others. A processing method with a sample-set method adds sample sets to the
    // results, result sets and calibration curves; with an instrument method present they are
    // already in its list, hence the else, which avoids a duplicate.
    if (instrument || processing) {
        offered.insert(offered.end(),
                       {ID_VIEW_AS_RESULTS, ID_VIEW_AS_RESULT_SETS, ID_VIEW_AS_CALIBRATION_CURVES});
        if (instrument)
            offered.insert(offered.end(),
                           {ID_VIEW_AS_SAMPLE_SETS, ID_VIEW_AS_INJECTIONS, ID_VIEW_AS_CHANNELS});
        else if (sampleSet)
            offered.push_back(ID_VIEW_AS_SAMPLE_SETS);
        if (CurrentProjectHasOption(kMethodTableLightScatteringOption))
            offered.push_back(ID_VIEW_AS_LS_CALIBRATIONS);
        if (CurrentProjectHasOption(kMethodTableGpcOption) || CurrentProjectHasOption(kMethodTableGpcvOption))
            offered.push_back(ID_VIEW_AS_MWD_CURVES);
    } else if (sampleSet) {
        offered.push_back(ID_VIEW_AS_SAMPLE_SETS);
        // Sample-set methods alone lead to result sets, but together with a method set they lead
        // to results instead, besides the sample sets offered either way.
        offered.push_back(methodSet ? ID_VIEW_AS_RESULTS : ID_VIEW_AS_RESULT_SETS);
    } else if (methodSet) {
        offered.push_back(ID_VIEW_AS_RESULTS);
    }
    return offered;
}
