// The run-samples document's commands that fill the sample table (new, load from the project, the
// sample-set wizard and its templates), switch the table tabs, edit the run preferences and start the
// instrument tool programs of the connected system.
#include "CDrummelinDoc.h"
#include "CPauseExitDlg.h"
#include "CPreferences.h"
#include "CTableView.h"
#include "DrummelinAutomation.h"
#include "LoadSamplesDlg.h"
#include "RunSamplesHints.h"
#include "SessionIdentity.h"
#include "TabRunningSampleTableView.h"
#include "TabSampleTableView.h"
#include "TabSetTableView.h"

#include <acquisition/CMainFrame.h>
#include <base/data/ProjectContext.h>
#include <dialogs/CSampleSetWizard.h>
#include <dialogs/MethodDlg.h>
#include <framework/ui/automation/IInsEdit.h>
#include <framework/ui/automation/IKestrawn.h>
#include <framework/ui/automation/ProjectAutomation.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/automation/SiblingDrivers.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/Messages.h>
#include <model/data/ChromDB.h>
#include <model/data/PlatePosition.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/CMapNameToInstMethDB.h>
#include <model/data/acquisition/ChromSys.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/common_ids.h>
#include <resources/reviewdoc_ids.h>
#include <resources/runqueue_ids.h>
#include <resources/wizard_ids.h>

namespace {

constexpr int kPrivilegeNewWizardTemplate = 57;
constexpr int kOptionValidationTests = 25;
constexpr std::int32_t kProjectViewSampleSets = 12;
constexpr std::int32_t kProjectActionLoadSamples = 1;
constexpr int kPrivilegeReviewAcquired = 111;
constexpr int kPrivilegeSetUpInstruments = 32;
constexpr std::int16_t kReviewInjections = 20;

struct InstrumentTool
{
    UINT command;
    const char* prefix; // the system's name follows, except for a tool of the whole node
    bool perSystem;
    UINT failedMessage;
};

// StartInstrumentTool takes the first row with a matching command, so each command should appear
// once.
const InstrumentTool kInstrumentTools[] = {
    {ID_TOOL_DAD_CALIBRATION, "Venbrook:", true, IDS_TOOL_DAD_CALIBRATION_FAILED},
    {ID_TOOL_DAD_DIAGNOSTICS, "Sorrelby:", true, IDS_TOOL_DAD_DIAGNOSTICS_FAILED},
    {ID_TOOL_MS_DIAGNOSTICS, "quintell:", true, IDS_TOOL_MS_DIAGNOSTICS_FAILED},
    {ID_TOOL_MANUAL_TUNING, "Dorlake", false, IDS_TOOL_MANUAL_TUNING_FAILED},
};

// The project document of the program, as the project window serves it to other programs.
automation::ProjectAutomation* openProjectDocument()
{
    // Goes through the documents of each template until one offers the automation interface. Null
    // means that there is no application object or that no such document is open.
    CWinApp* app = AfxGetApp();
    POSITION pos = app != nullptr ? app->GetFirstDocTemplatePosition() : nullptr;
    while (pos != nullptr) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(pos);
        POSITION docPos = docTemplate->GetFirstDocPosition();
        while (docPos != nullptr) {
            if (auto* project = dynamic_cast<automation::ProjectAutomation*>(docTemplate->GetNextDoc(docPos)))
                return project;
        }
    }
    return nullptr;
}

// Connects to a program of the suite for the current project and user; the program takes the caller's
// identity from the bus, so no credential is handed over. A failure shows `failedMessage`.
bool connectProgram(const CString& name, int option, UINT failedMessage,
                    automation::DispatchConnection& connection)
{
    const SessionIdentity identity = SessionIdentity::Current();
    // Zero is success. On any other result the message is shown and callers must return without
    // using the connection.
    if (automation::RunningObjectTable::Connect(name, identity.server, identity.project, identity.user,
                                                CString(), option, connection, nullptr, failedMessage) == 0)
        return true;
    AfxMessageBox(kw::res::StringId(failedMessage), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

} // namespace

// The gate before the sample table is replaced. It returns null when there is no table or the user
// declines, and callers then stop without a further message. The question is the text shown when
// the table holds a paused running set.
TabSampleTableView* CDrummelinDoc::replaceableSampleTable(unsigned int question)
{
    auto* table = static_cast<TabSampleTableView*>(FindViewOfClass(RUNTIME_CLASS(TabSampleTableView)));
    if (table == nullptr)
        return nullptr;
    if (table->resumeInfo.state == ResumeInfo::kRunningSetPaused &&
        CPauseExitDlg(this, question, AfxGetMainWnd()).DoModal() != IDOK)
        return nullptr;
    // The state is read again after the pause dialog, so a table that is still paused is not asked
    // about a second time.
    if (table->IsModified() && table->resumeInfo.state != ResumeInfo::kRunningSetPaused &&
        AfxMessageBox(IDS_SAMPLE_TABLE_DISCARD, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return nullptr;
    return table;
}

void CDrummelinDoc::OnNewSampleSetMethod()
{
    TabSampleTableView* table = replaceableSampleTable(IDS_EDIT_RUNNING_NEW);
    if (table == nullptr)
        return;
    table->NewSampleSetMethod();
    table->OnNewMethod();
    // The new method starts from the run preferences' plates and GC syringes.
    if (CMainFrame* frame = CMainFrame::Instance()) {
        CHintPayload<DrummelinPrefs*> prefs(&frame->m_prefs);
        // Sent after OnNewMethod, so that the preferences land in the new method rather than in
        // the one being replaced.
        NotifyViews(nullptr, runhint::kRunPreferences, &prefs);
    }
    CTableView::ShowTabOfView(table);
}

void CDrummelinDoc::OnLoadSamples()
{
    LoadSamplesDlg choice(this);
    choice.m_choice = 0;
    if (choice.DoModal() != IDOK)
        return;
    // The values are swapped on the way: choice 0 becomes kind 1, and the other choices become
    // kind 0.
    LoadSamplesFromProject(choice.m_choice == 0 ? 1 : 0);
}

// Loads nothing itself. It opens the project window and puts it into selection mode on the sample
// sets; the kind is remembered in loadSamplesKind for when the selection is made.
void CDrummelinDoc::LoadSamplesFromProject(int kind)
{
    if (replaceableSampleTable(IDS_EDIT_RUNNING_OPEN) == nullptr)
        return;
    // SendMessage returns only after the command has been handled, so a project document opened by
    // it can be found below. A posted message would leave the search running too early.
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, ID_BROWSE_PROJECT);
    loadSamplesKind = kind;
    automation::ProjectAutomation* project = openProjectDocument();
    if (project == nullptr)
        return;
    project->SetView(kProjectViewSampleSets);
    project->SetDataSelMode(true);
    project->SetAction(kProjectActionLoadSamples);
    project->SetSelModeButtonLabel(Resources::string(IDS_LOAD_SAMPLES_BUTTON));
}

void CDrummelinDoc::OnOpenSampleSetMethod()
{
    TabSampleTableView* table = replaceableSampleTable(IDS_EDIT_RUNNING_OPEN);
    if (table != nullptr && table->OpenSampleSetMethod(CString()))
        CTableView::ShowTabOfView(table);
}

// Puts no question about the table's present contents, unlike the menu command of the same name.
bool CDrummelinDoc::OpenSampleSetMethod(const CString& name)
{
    auto* table = static_cast<TabSampleTableView*>(FindViewOfClass(RUNTIME_CLASS(TabSampleTableView)));
    std::unique_ptr<Method> method = Method::FetchPoly(name, Method::kSampleSetMethod);
    // The cast gives null both for a method that was not found and for one of another kind, and
    // the check below returns before the table is touched. The pointer is a view of what the
    // unique_ptr owns and ends with this function.
    auto* lines = dynamic_cast<SampleSetMethod*>(method.get());
    if (table == nullptr || lines == nullptr)
        return false;
    table->OnNewMethod();
    table->SetSampleSetMethod(lines, false, 0, 0, true);
    CTableView::ShowTabOfView(table);
    return true;
}

// Writes straight into the wizard's template, so it has to run before DoModal. Callers that edit a
// template pass false, which leaves out the answers taken from the connected system's injector and
// towers.
void CDrummelinDoc::presetWizard(CSampleSetWizard& wizard, bool withSystemPresets)
{
    SampleSetWizardTemplate& answers = wizard.Template();
    answers.vialLimit = vialLimit;
    if (CMainFrame* frame = CMainFrame::Instance())
        answers.plates = frame->m_prefs.plateLayouts;
    // A first vial already stored in a template is kept. The plates must be assigned before this
    // block, because the position is worked out from them.
    if (answers.firstVial.IsEmpty()) {
        PlatePosition first(&answers.plates, vialLimit, false);
        first.Parse(CString("1"));
        if (first.vial() < 1 || !first.Format(answers.firstVial)) {
            // Moves the position up to vial 1: from 0 the step is 1, from -1 it is 2. If the vial
            // was already 1 or more, the step is zero or negative.
            first += 1 - first.vial();
            first.Format(answers.firstVial);
        }
    }
    if (!withSystemPresets)
        return;
    answers.injectorPresent = injectorPresent != 0;
    if (injectorPresent != 0) {
        answers.injectorPresetKind = injectorKind;
        answers.injectorSettingsAllowed = injectorSettingsAllowed != 0;
        // The count is translated, not copied: 1 stays 1, 2 becomes 3, and other counts give 0.
        answers.injectorPresetCount = injectorCount == 1 ? 1 : injectorCount == 2 ? 3 : 0;
        answers.injectorOption = injectorOption;
    }
    // Mode 0 means one tower whatever the pairing says. Otherwise pairing 1 selects the rear
    // tower, and other values, such as the 2 set by SetDualTowerMode, the front one.
    if (dualTowerMode == 0)
        answers.towerUse = SampleSetWizardTemplate::kOneTower;
    else
        answers.towerUse = dualTowerPairing == 1 ? SampleSetWizardTemplate::kRearTower
                                                 : SampleSetWizardTemplate::kFrontTower;
}

// Returns true only when a new sample set has reached the table. Up to the point where a method
// has been made, each early return leaves the table's lines as they were.
bool CDrummelinDoc::RunSampleSetWizard(bool withName)
{
    if (replaceableSampleTable(IDS_EDIT_RUNNING_WIZARD) == nullptr)
        return false;
    auto* table = static_cast<TabSampleTableView*>(FindViewOfClass(RUNTIME_CLASS(TabSampleTableView)));
    CSampleSetWizard wizard(table, 0);
    if (withName)
        wizard.SetMethodSetName(wizardMethodSetName);
    presetWizard(wizard, true);
    // Cleared after the wizard has received it, so that a cancelled run leaves no name behind. It
    // is filled again below only if the finished method came from a method set.
    wizardMethodSetName = CString();
    if (wizard.DoModal() != ID_WIZFINISH)
        return false;
    // A positive table limit wins over the document's: 120 and 96 give 120, while 0 and 96 give
    // 96.
    const int limit = restrictions.tableVialLimit > 0 ? restrictions.tableVialLimit : vialLimit;
    std::unique_ptr<SampleSetMethod> method = wizard.MakeSampleSet(limit);
    if (!method)
        return false;
    LoadMethodCompatibility();
    if (method->fromMethodSet)
        wizardMethodSetName = wizard.GetMethodSetName();
    table->OnNewMethod();
    table->SetSampleSetMethod(method.get(), true, 0, 0, false);
    const SampleSetWizardTemplate& answers = wizard.Template();
    table->wizardModes = true;
    table->wizardRunMode = answers.runMode;
    table->wizardSuitMode = answers.suitabilityMode;
    // While there is a current entry the mode bar is left alone, and the wizard's modes are kept
    // with the table only.
    if (!currentEntry) {
        if (CMainFrame* frame = CMainFrame::Instance()) {
            frame->m_wndModeBar.SetRunMode(answers.runMode);
            frame->m_wndModeBar.SetSuitabilityMode(answers.suitabilityMode);
        }
    }
    CTableView::ShowTabOfView(table);
    // Comes last because the amounts belong to the lines just placed in the table, which by now is
    // also the visible tab.
    if (answers.askAmounts)
        table->OnSampleSetAmount();
    return true;
}

void CDrummelinDoc::OnSampleSetWizard()
{
    RunSampleSetWizard(false);
}

void CDrummelinDoc::OnSampleSetWizardAgain()
{
    wizardMethodSetName = CString();
    RunSampleSetWizard(true);
}

void CDrummelinDoc::OnNewWizardTemplate()
{
    // No table is passed and the result of DoModal is not used, so nothing from this wizard
    // reaches the sample table.
    CSampleSetWizard wizard(nullptr, 1);
    presetWizard(wizard, false);
    wizard.DoModal();
}

void CDrummelinDoc::OnEditWizardTemplate()
{
    std::unique_ptr<Method> stored = MethodDlg(IDS_EDIT_WIZARD_TEMPLATE_TITLE).Open(Method::kWizardTemplate);
    // Covers both an abandoned choice and a method that is not a wizard template, since the cast
    // gives null for either.
    auto* answers = dynamic_cast<SampleSetWizardTemplate*>(stored.get());
    if (answers == nullptr)
        return;
    CSampleSetWizard wizard(nullptr, 1);
    // Must precede presetWizard, which keeps the template's first vial if it has one but replaces
    // its vial limit and plates with the present ones.
    wizard.SetTemplate(*answers);
    presetWizard(wizard, false);
    wizard.DoModal();
    // A mark this user holds on the template would keep others from editing it.
    if (answers->GetEditState() == Method::kMarkedByMe)
        answers->UnMarkForEdit();
}

void CDrummelinDoc::OnUpdateNewWizardTemplate(CCmdUI* pCmdUI)
{
    const ProjectContext* context = ProjectContext::Current();
    pCmdUI->Enable(context != nullptr && context->UserHasPrivilege(kPrivilegeNewWizardTemplate));
}

void CDrummelinDoc::OnRunPreferences()
{
    CMainFrame* frame = CMainFrame::Instance();
    if (frame == nullptr)
        return;
    CPreferences preferences(this, frame->m_prefs);
    if (preferences.DoModal() != IDOK)
        return;
    // An A7890 is recognised only as a type 100 instrument, which clears allConfigsType32, so
    // after ConfigureCapabilities at most one of these two conditions holds. For other systems the
    // instruments alone set the mode.
    if (allConfigsType32 != 0)
        SetDualTowerMode(frame->m_prefs.dualTowerChoice);
    if (hasA7890 != 0)
        SetDualTowerMode(frame->m_prefs.dualTowerChoiceA7890);
    frame->SaveRunDefaults();
}

void CDrummelinDoc::OnShowTab(UINT nID)
{
    // IDs other than the first two lead to the running table, so a new tab command needs its own
    // case here.
    const CRuntimeClass* tab = nID == ID_SHOW_SAMPLE_TAB  ? RUNTIME_CLASS(TabSampleTableView)
                               : nID == ID_SHOW_QUEUE_TAB ? RUNTIME_CLASS(TabSetTableView)
                                                          : RUNTIME_CLASS(TabRunningSampleTableView);
    CTableView::ShowTabOfView(FindViewOfClass(tab));
}

void CDrummelinDoc::OnUpdateShowTab(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(mainViewIndex == 0);
}

// With a sample set id of 0 the test is loaded from the named method; otherwise the sample set is
// loaded and the method argument goes unused. The ids array must hold three values.
void CDrummelinDoc::LoadValidationTest(const CString& method, std::int32_t sampleSetId,
                                       const std::int32_t ids[3], std::int32_t test)
{
    const ProjectContext* context = ProjectContext::Current();
    auto* table = static_cast<TabSampleTableView*>(FindViewOfClass(RUNTIME_CLASS(TabSampleTableView)));
    if (context == nullptr || !context->HasOption(kOptionValidationTests) || table == nullptr)
        return;
    const bool loaded = sampleSetId == 0 ? OpenSampleSetMethod(method)
                                         : LoadSampleSet(static_cast<quint32>(sampleSetId), 1) != 0;
    if (!loaded)
        return;
    // Set only after a successful load, so a failed one leaves the values of an earlier test in
    // place.
    validationActive = 1;
    // Read from the table rather than from the argument, because a load by sample set id does not
    // go by that argument.
    validationMethodName = table->GetMethod().GetName();
    std::copy(ids, ids + 3, validationIds);
    validationTestId = test;
}

void CDrummelinDoc::StartInstrumentTool(UINT command)
{
    const auto tool = std::find_if(std::begin(kInstrumentTools), std::end(kInstrumentTools),
                                   [command](const InstrumentTool& t) { return t.command == command; });
    // A command without a row in the table is ignored silently.
    if (tool == std::end(kInstrumentTools))
        return;
    // For a system named LC1 the diagnostics row with "Sorrelby:" gives "Sorrelby:LC1", whereas
    // "Dorlake" is used alone because it serves the whole node.
    const CString name = tool->perSystem ? CString(tool->prefix) + systemName : CString(tool->prefix);
    automation::DispatchConnection connection;
    if (!connectProgram(name, automation::RunningObjectTable::FindOrStart, tool->failedMessage, connection))
        return;
    automation::IToolProgram program;
    // The connection is moved into the wrapper and must not be used afterwards; later calls go
    // through program.
    program.AttachDispatch(std::move(connection));
    // The system is selected before the window is shown, so the tool does not appear without one.
    program.SelectSystem(node, systemName, selectionText3, selectionText4);
    program.SetVisible(true);
}

void CDrummelinDoc::SendMethodToEditor(const CString& instrumentMethod)
{
    automation::DispatchConnection connection;
    // Asks for a new instance, where the instrument tools ask for FindOrStart.
    if (!connectProgram("InstrumentEditor", automation::RunningObjectTable::NewInstance,
                        IDS_INSTRUMENT_EDITOR_FAILED, connection))
        return;
    automation::IInsEdit editor;
    editor.AttachDispatch(std::move(connection));
    editor.SetVisible(true);
    // The name comes before the node here, the reverse of the order used for the tool programs.
    // The system is chosen before the method is sent for editing.
    editor.SelectSystem(systemName, node);
    editor.EditMethod(instrumentMethod);
}

void CDrummelinDoc::OnUpdateInstrumentTool(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(lastStatus != nullptr && lastStatus->runState == 0);
}

void CDrummelinDoc::OnUpdateReviewCurrentData(CCmdUI* pCmdUI)
{
    const ProjectContext* context = ProjectContext::Current();
    // The data belongs to the project of the running set: another project's review cannot open it.
    const bool ownProject = currentEntry != nullptr && context != nullptr &&
                            currentEntry->project.CompareNoCase(context->ProjectName()) == 0;
    // ownProject can be true only with a context, and it is tested first, so the privilege call is
    // not reached with a null one.
    pCmdUI->Enable(acquiring != 0 && ownProject && context->UserHasPrivilege(kPrivilegeReviewAcquired) &&
                   DrummelinAutomation::ReviewIsDriven());
}

// Gathers all injection ids before it connects, so that the review program is not started when
// there is nothing to show or the data is not stored yet.
void CDrummelinDoc::OnReviewCurrentData()
{
    if (!chromSys)
        return;
    Ids chromIds;
    if (const int code = chromSys->GetCurrentChromIds(chromIds); code != ACQ_OK) {
        ReportSystemError(code);
        return;
    }
    if (chromIds.empty())
        return;
    automation::IdList injections;
    for (quint32 chromId : chromIds) {
        const quint32 injection = ChromDB::GetInjId(chromId);
        // One chromatogram without a stored injection ends the whole command; a partial list is
        // not sent.
        if (injection == GetNULL_IDENT()) {
            AfxMessageBox(IDS_REVIEW_DATA_NOT_STORED, MB_OK | MB_ICONINFORMATION);
            return;
        }
        // Several chromatograms can belong to one injection. Ids 5, 5, 6 become 5, 6, in the order
        // first met.
        if (std::find(injections.begin(), injections.end(), injection) == injections.end())
            injections.push_back(injection);
    }
    automation::DispatchConnection connection;
    if (!connectProgram("Review", automation::RunningObjectTable::NewInstance, IDS_LOADED_DATA, connection))
        return;
    automation::IReview review;
    review.AttachDispatch(std::move(connection));
    review.SetVisible(true);
    review.ReviewData(kReviewInjections, injections);
}

void CDrummelinDoc::OnUpdateSetUpInstruments(CCmdUI* pCmdUI)
{
    const ProjectContext* context = ProjectContext::Current();
    const CMainFrame* frame = CMainFrame::Instance();
    // The test of lastStatus stands before its fields are read. text1 is the method name that
    // OnSetUpInstruments looks up, so an empty one leaves nothing to set up.
    pCmdUI->Enable(chromSys && context != nullptr && context->UserHasPrivilege(kPrivilegeSetUpInstruments) &&
                   lastStatus && lastStatus->runState == 0 && !lastStatus->busyA && !lastStatus->busyB &&
                   frame != nullptr && !frame->m_prefs.text1.IsEmpty());
}

void CDrummelinDoc::OnSetUpInstruments()
{
    const CMainFrame* frame = CMainFrame::Instance();
    if (!chromSys || frame == nullptr || frame->m_prefs.text1.IsEmpty())
        return;
    // Both must live until SetupInstruments returns, since the method is obtained through the
    // first and the second is passed along with it.
    CMapNameToInstMethDB methods;
    InstrumentMatches matches;
    if (const InstMeth* method = ResolveInstrumentMethod(frame->m_prefs.text1, methods, matches))
        ReportSystemError(chromSys->SetupInstruments(*method, matches));
}

// Null has two causes: the name is unknown, which is reported here, or the instruments could not
// be matched, for which this function shows no message of its own. Callers should simply stop on
// null.
const InstMeth* CDrummelinDoc::ResolveInstrumentMethod(const CString& name, CMapNameToInstMethDB& methods,
                                                       InstrumentMatches& matches)
{
    const InstMeth* method = methods.Fetch(name);
    if (method == nullptr) {
        AfxMessageBox(Resources::string(IDS_SETUP_METHOD_NOT_FOUND) + " '" + name + "'",
                      MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    return ResolveInstrumentMatches(methods, matches) ? method : nullptr;
}
