// Single injections and equilibration from the run-samples window's acquisition bar over a real
// kestrawn-acqd on the manual clock: what the dialog refuses, what an injection changes (and what a
// refused one leaves), starting the next injection of a waiting one, monitoring the baseline, and the wait
// for the system to become idle before an injection after baseline monitoring.
#include "RunTestSupport.h"

#include <acquisition/BaselineMonitorExitDlg.h>
#include <acquisition/CExpressDlgBar.h>
#include <acquisition/EquilibrateDlg.h>
#include <acquisition/SingleInjectDlg.h>
#include <app/TolvaneApp.h>
#include <base/data/Environment.h>
#include <base/data/Pref.h>
#include <base/data/SysObjSignOff.h>
#include <dialogs/AcqCodeText.h>
#include <dialogs/CNewMethSetWizard.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CListBox.h>
#include <framework/ui/windows/CSpinButtonCtrl.h>
#include <framework/ui/windows/ControlNotify.h>
#include <framework/ui/windows/Messages.h>
#include <functional>
#include <model/data/InjectInfoStruct.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/SampleSetLineRules.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/InstrumentServer.h>
#include <resources/Resources.h>
#include <resources/newmethset_ids.h>
#include <resources/runqueue_ids.h>
#include <resources/runset_ids.h>
#include <resources/singleinj_ids.h>
#include <run/CTableView.h>
#include <run/FieldOptionDlg.h>
#include <run/RunSampleSetDlg.h>
#include <run/TabSampleTableView.h>
#include <tests/support/SignatureChecks.h>

namespace runtest {
namespace {

// The program object of the workstation, so that the bars find the run-samples document as they do in
// the program.
class SingleInjectionApp : public TolvaneApp
{
};

// Drives the acquisition bar and its dialogs through window messages, while one hook answers the
// modal windows that open during a call. A test sets the answers beforehand in signOffAnswer,
// equilibrateButton and onWizard, acts, and then reads what was gathered in messages, signOffs,
// lastActions and the wait counters.
class SingleInjectionTest : public RunSamplesTest
{
protected:
    // connect relies on this: it casts the program object to TolvaneApp to hand it the window
    // template.
    CWinApp* createApp() override { return new SingleInjectionApp; }

    void SetUp() override
    {
        RunSamplesTest::SetUp();
        // The recorder, the prompt and the modal hook capture this fixture, so none of them may
        // outlive it; TearDown takes the first two out again before the base class winds down.
        CDrummelinDoc::SetLastActionRecorder(
            [this](int kind, const CString&) { lastActions.push_back(kind); });
        // Answers in place of the sign-off window. The count shows whether a sign-off was asked
        // for, and signOffAnswer is read at each prompt, so a test can change it between two
        // injections.
        SysObjSignOff::SetPrompt([this](SysObjSignOff& signOff, const SysObjSignOff::PromptRequest&) {
            ++signOffs;
            signOff.PutATComment(CString("by the test"));
            return signOffAnswer;
        });
        AfxSetModalHook([this](CWnd& modal) { answerModal(modal); });
    }
    void TearDown() override
    {
        // The dialog is reached through the frame's bar, so it has to go while the frame is still
        // there. A test that has destroyed the frame sets it to null, and openDialog then answers
        // null.
        if (SingleInjectDlg* dialog = openDialog())
            dialog->DestroyWindow();
        CDrummelinDoc::SetLastActionRecorder({});
        SysObjSignOff::SetPrompt(nullptr);
        RunSamplesTest::TearDown();
        // Undoes the switch made by the test that runs outside the edition, so that the setting
        // does not carry over into the tests after it.
        Environment::SetTolvane(true);
    }

    // Message boxes are read and answered; the baseline wait is fed polls until it ends.
    void answerModal(CWnd& modal)
    {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            // The text is kept before the box is answered, so a test can compare it once the call
            // that showed the box has returned.
            messages.push_back(box->GetText());
            box->Answer(IDOK);
            return;
        }
        if (auto* wait = dynamic_cast<BaselineMonitorExitDlg*>(&modal)) {
            waitShown = true;
            // Each turn gives the wait one status period. The bound of ten keeps a wait that does
            // not end from hanging the test; pollsWaited then differs from the number of idle
            // statuses a test expects.
            for (int i = 0; i < 10 && wait->ContinueModal(); ++i) {
                poll();
                ++pollsWaited;
                // Asks the server itself after each poll: the injection may be sent only once this
                // hook has returned and the wait is over.
                EXPECT_NE(serverState(), SystemStatus::kSingleInjection) << "nothing is sent while waiting";
            }
            return;
        }
        if (auto* equilibrate = dynamic_cast<EquilibrateDlg*>(&modal)) {
            auto* methods = dynamic_cast<CComboBox*>(equilibrate->GetDlgItem(IDC_EQ_METHOD));
            ASSERT_NE(methods, nullptr);
            // Chooses the instrument method that connect stored; the button pressed next is the
            // test's choice between monitoring and setting up.
            methods->SetCurSel(methods->FindStringExact(-1, CString("Assay instruments")));
            equilibrate->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(equilibrateButton), BN_CLICKED), 0);
            return;
        }
        if (auto* run = dynamic_cast<RunSampleSetDlg*>(&modal)) {
            run->SetDlgItemText(IDC_RUN_SET_NAME, CString("After the baseline"));
            run->SetDlgItemText(IDC_RUN_PASSWORD, testdb::kAdminPassword);
            run->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_RUN_OK), BN_CLICKED), 0);
            return;
        }
        if (auto* wizard = dynamic_cast<CNewMethSetWizard*>(&modal)) {
            // A test that opens the wizard has to set onWizard first; without it the test fails
            // here instead of calling an empty function.
            ASSERT_TRUE(onWizard);
            onWizard(*wizard);
            return;
        }
        if (auto* options = dynamic_cast<FieldOptionDlg*>(&modal)) {
            // The rows are counted while the window is still open, before it is ended.
            optionRows = options->Table()->Table().NumRows();
            options->EndDialog(IDOK);
            return;
        }
        // Windows of other kinds count as failures, which lets tests rely on the hook to prove
        // that nothing unexpected was shown.
        ADD_FAILURE() << "an unexpected modal window";
    }

    // Brings a test to its starting point: a system with three instruments, the window open on it,
    // a method set "Assay" that names the instrument method "Assay instruments", and a first
    // status received. Anything that must hold while the window is being built, such as the
    // edition, has to be set before this call.
    void connect()
    {
        makeSystem("LC1", {{9, 1}, {13, 2}, {4, 3}});
        openWindow(RUNTIME_CLASS(CTableView));
        static_cast<TolvaneApp*>(app)->m_pRunSamplesTemplate = runTemplate;
        doc->SelectSystem(CString("testnode"), CString("LC1"));
        ASSERT_TRUE(doc->chromSys);
        frame->OnRunViewReady(true);
        InstMeth instruments;
        instruments.SetName(CString("Assay instruments"));
        ASSERT_EQ(instruments.Store("admin"), 0);
        MethSet set;
        set.SetName("Assay");
        set.instMethName = instruments.GetName();
        ASSERT_EQ(set.Store("admin"), 0);
        // The tests read doc->lastStatus without a null check, so connect polls until a status has
        // arrived and asserts that it has.
        poll();
        poll();
        ASSERT_TRUE(doc->lastStatus);
    }

    // Lets one status period pass on the manual clock. Loops of 25 polls in the tests below are
    // long enough for a one-minute injection to run out.
    void poll() { advance(CMainFrame::kStatusPeriodMs); }
    CExpressDlgBar& bar() { return frame->m_wndExpressBar; }
    SingleInjectDlg* openDialog() { return frame != nullptr ? bar().SingleInjection() : nullptr; }

    // Asks the server directly, so the answer is current even when the document has not yet
    // received a status; doc->lastStatus changes only with a poll. The status handed out belongs
    // to the caller and is deleted here. Without one the result is -1.
    int serverState()
    {
        SystemStatus* status = nullptr;
        EXPECT_EQ(doc->chromSys->GetStatus(&status), ACQ_OK);
        const int state = status != nullptr ? status->runState : -1;
        delete status;
        return state;
    }

    // The bar's command, then the entries typed as a person would.
    SingleInjectDlg& fill(const char* vial, const char* methodSet = "Assay", const char* runTime = "1")
    {
        // SendMessage returns only after the command has been handled, so the dialog can be looked
        // up straight afterwards.
        bar().SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_ACQ_INJECT), BN_CLICKED), 0);
        SingleInjectDlg* dialog = openDialog();
        EXPECT_NE(dialog, nullptr);
        dialog->SetDlgItemText(IDC_SI_SAMPLE_NAME, CString("Mix A"));
        auto* sets = dynamic_cast<CComboBox*>(dialog->GetDlgItem(IDC_SI_METHOD_SET));
        sets->SetCurSel(sets->FindStringExact(-1, CString(methodSet)));
        // Setting the selection from code sends no notification, so the one that a person's choice
        // would cause is sent by hand. Without it the dialog would not learn of the method set.
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_SI_METHOD_SET), CBN_SELENDOK), 0);
        dialog->SetDlgItemText(IDC_SI_VIAL, CString(vial));
        dialog->SetDlgItemText(IDC_SI_RUN_TIME, CString(runTime));
        return *dialog;
    }
    static void check(SingleInjectDlg& dialog, UINT id, bool on)
    {
        // Sets the mark without a click notification, so the dialog sees the option only when it
        // reads the button.
        dialog.CheckDlgButton(int(id), on ? BST_CHECKED : BST_UNCHECKED);
    }
    // Presses the button by its command, the way a person would. The privilege test calls OnInject
    // directly instead, to get past the button.
    static void inject(SingleInjectDlg& dialog)
    {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_SI_INJECT), BN_CLICKED), 0);
    }
    static CString text(CWnd& dialog, UINT id)
    {
        CString value;
        dialog.GetDlgItemText(id, value);
        return value;
    }
    static int focusId()
    {
        CWnd* focus = CWnd::GetFocus();
        // Zero stands for no focus at all, which matches none of the controls the tests expect.
        return focus != nullptr ? focus->GetDlgCtrlID() : 0;
    }
    // The spin control's arrow: down (-1) or up (+1).
    static void spin(SingleInjectDlg& dialog, int delta)
    {
        auto* arrows = dynamic_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(IDC_SI_VIAL_SPIN));
        ASSERT_NE(arrows, nullptr);
        arrows->Step(delta);
    }

    std::vector<int> lastActions;
    std::vector<CString> messages;
    int signOffs = 0;
    // Proceed is the default, so only a test about a refused sign-off has to change it.
    int signOffAnswer = SysObjSignOff::Proceed;
    bool waitShown = false;
    // Adds up over all waits of a test and is not reset, so comparing it with the number needed
    // also shows that there was only one wait.
    int pollsWaited = 0;
    UINT equilibrateButton = IDC_EQ_MONITOR;
    // Minus one means that no options window was shown, which a count of zero rows could not tell
    // apart.
    int optionRows = -1;
    // Runs inside the modal hook. The handlers capture locals of the test by reference, which
    // holds because the command that opens the wizard does not return before the wizard has ended.
    std::function<void(CNewMethSetWizard&)> onWizard;
};

// Follows one injection from vial 2 with volume 5 through its visible effects, then closes the
// dialog and opens another to see which entries were remembered.
TEST_F(SingleInjectionTest, AnInjectionFromTheBarAdvancesTheVialRecordsTheActionAndRemembersTheEntries)
{
    connect();
    SingleInjectDlg& dialog = fill("2");
    EXPECT_EQ(text(dialog, IDC_SI_VOLUME), CString("10.00")) << "the frame's default volume";
    for (const UINT id : {IDC_SI_COMMENT, IDC_SI_PASSWORD})
        EXPECT_FALSE(dialog.GetDlgItem(id)->IsWindowVisible()) << "the edition asks for neither";
    dialog.SetDlgItemText(IDC_SI_VOLUME, CString("5"));
    // Advancing and keeping open go together here: the new vial can be read from the control only
    // if the dialog survives the injection.
    check(dialog, IDC_SI_ADVANCE_VIAL, true);
    check(dialog, IDC_SI_KEEP_OPEN, true);
    inject(dialog);
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front().GetString());
    EXPECT_EQ(serverState(), SystemStatus::kSingleInjection);
    EXPECT_EQ(signOffs, 1) << "the project signs runs off";
    EXPECT_EQ(text(dialog, IDC_SI_VIAL), CString("3"));
    // The text typed was "5"; "5.00" shows that the control was written again from the number and
    // not merely left alone.
    EXPECT_EQ(text(dialog, IDC_SI_VOLUME), CString("5.00")) << "the reload keeps the volume typed";
    EXPECT_EQ(lastActions, std::vector<int>{2});
    EXPECT_EQ(doc->chromProjectName, context->ProjectName());
    ASSERT_EQ(openDialog(), &dialog) << "kept open";

    // The entries come back in the next dialog of the project.
    dialog.OnCancel();
    EXPECT_EQ(openDialog(), nullptr);
    bar().SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_ACQ_INJECT), BN_CLICKED), 0);
    ASSERT_NE(openDialog(), nullptr);
    // The first dialog ended with OnCancel, so its reference must not be used from here on. The
    // vial remembered is 3, the advanced one, and not the 2 that was typed.
    SingleInjectDlg& again = *openDialog();
    EXPECT_EQ(text(again, IDC_SI_SAMPLE_NAME), CString("Mix A"));
    EXPECT_EQ(text(again, IDC_SI_METHOD_SET), CString("Assay"));
    EXPECT_EQ(text(again, IDC_SI_VIAL), CString("3"));
    EXPECT_EQ(again.IsDlgButtonChecked(IDC_SI_ADVANCE_VIAL), BST_CHECKED);
}

TEST_F(SingleInjectionTest, EntriesTheDialogRefusesKeepItOpenWithTheFocusOnTheFaultyControl)
{
    connect();
    struct Case
    {
        const char* vial;
        const char* methodSet;
        CString message;
        UINT focus;
        double dataStart = 0.0;
    };
    // Each case has one faulty entry. In the second, data starts at 1.0 minute and the run time
    // typed is also 1, so the run would end no later than the data begins. The last two separate
    // text that is no number from a number beyond the range.
    const Case cases[] = {
        {"2", "", Resources::string(IDS_SI_NO_METHOD_SET), IDC_SI_METHOD_SET},
        {"2", "Assay", Resources::string(IDS_SI_RUN_TIME_NOT_AFTER_START), IDC_SI_RUN_TIME, 1.0},
        {"x7", "Assay", Resources::format(IDS_SI_VIAL_INVALID, Resources::string(IDS_SI_VIAL_NOT_A_NUMBER)),
         IDC_SI_VIAL},
        {"100000", "Assay",
         Resources::format(IDS_SI_VIAL_INVALID, Resources::string(IDS_SI_VIAL_OUT_OF_RANGE)), IDC_SI_VIAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vial);
        messages.clear();
        SingleInjectDlg& dialog = fill(c.vial, c.methodSet);
        // Assigned in every turn, also when it is zero, so the 1.0 of the second case cannot
        // linger and make the vial cases fail on the run time.
        dialog.Line().dataStart = c.dataStart; // the run time typed is 1 minute
        // With keep-open off, only the refusal can explain that the dialog is still there
        // afterwards.
        check(dialog, IDC_SI_KEEP_OPEN, false);
        inject(dialog);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front(), c.message);
        EXPECT_EQ(focusId(), int(c.focus));
        EXPECT_EQ(openDialog(), &dialog);
        EXPECT_EQ(serverState(), SystemStatus::kIdle);
    }
    EXPECT_TRUE(lastActions.empty());
}

TEST_F(SingleInjectionTest, ASystemThatNeedsPlatesInjectsOnlyFromPlatesTheProjectDefines)
{
    connect();
    doc->platesRequired = 1;
    TabSampleTableView* table = doc->SampleTable();
    ASSERT_NE(table, nullptr);
    SingleInjectDlg& dialog = fill("2");
    check(dialog, IDC_SI_KEEP_OPEN, false);
    PlateLayouts unknown;
    // A layout that is present but names a plate type the project does not define; the empty
    // layout list in the first case has its own message.
    unknown.emplace_back(CString("1"), PlateDef(CString("NoSuchPlate"), 6, 8, 0, 1));
    const std::pair<PlateLayouts, kw::res::StringId> cases[] = {{PlateLayouts(), IDS_RUN_NO_PLATES},
                                                                {unknown, IDS_RUN_WRONG_PLATES}};
    for (const auto& [plates, refusal] : cases) {
        messages.clear();
        // The plates are read from the table at each attempt, so the same open dialog can be tried
        // with both layouts.
        table->SetPlateLayouts(plates);
        inject(dialog);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.front(), Resources::string(refusal));
        EXPECT_EQ(openDialog(), &dialog);
    }
    EXPECT_EQ(serverState(), SystemStatus::kIdle);
    // The plates are checked before the sign-off is asked for, so a refused injection does not
    // trouble the user with a prompt.
    EXPECT_EQ(signOffs, 0);
}

// The syringe set up here allows steps of 2.50 up to 12.50. A volume of 3 falls between the first
// two and is refused with the whole list; 10 is the fourth step and goes through from the same
// dialog.
TEST_F(SingleInjectionTest, WithAGcInjectorOnlyTheVolumesItsSyringeInjectsAreSent)
{
    connect();
    GCSyringeInfo syringes;
    syringes.frontSize = GCSyringe25uL;
    syringes.frontOption = true;
    doc->SampleTable()->SetGCSyrInfo(syringes);
    doc->gcInjectorKinds[1] = 1;
    SingleInjectDlg& dialog = fill("2");
    check(dialog, IDC_SI_KEEP_OPEN, true);
    dialog.SetDlgItemText(IDC_SI_VOLUME, CString("3"));
    inject(dialog);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(),
              Resources::format(IDS_SI_GC_VOLUME_INVALID, CString("2.50, 5.00, 7.50, 10.00, 12.50")));
    EXPECT_EQ(focusId(), int(IDC_SI_VOLUME));
    EXPECT_EQ(serverState(), SystemStatus::kIdle);

    messages.clear();
    dialog.SetDlgItemText(IDC_SI_VOLUME, CString("10"));
    inject(dialog);
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front().GetString());
    EXPECT_EQ(serverState(), SystemStatus::kSingleInjection);
}

// Walks the wizard through its three pages from inside the modal hook, including one refused name,
// and then checks the result in three places: what the pages showed, what the dialog selected and
// what the database holds.
TEST_F(SingleInjectionTest, TheNewButtonsWizardStoresAMethodSetForTheSystemThatTheDialogThenSelects)
{
    connect();
    doc->LoadMethodCompatibility();
    const std::vector<CString>& types = doc->defaults.filteredMethods.methodTypes;
    ASSERT_NE(std::find(types.begin(), types.end(), CString("UvDetector")), types.end());
    InstMeth uv, foreign;
    uv.SetName(CString("UV instruments"));
    // The number 4 also begins one of the pairs that connect gives to makeSystem, while 9999
    // begins none of them. That is why the first method must be offered and the second left out.
    uv.setups.emplace_back(4).channels = {CString("UV 254"), CString("UV 280")};
    foreign.SetName(CString("Foreign instruments"));
    foreign.setups.emplace_back(9999);
    ASSERT_EQ(uv.Store("admin"), 0);
    ASSERT_EQ(foreign.Store("admin"), 0);
    std::unique_ptr<Method> processing = Method::Make(Method::kProcessingMethod);
    processing->SetName(CString("Assay processing"));
    ASSERT_EQ(processing->Store("admin"), 0);

    SingleInjectDlg& dialog = fill("2");
    ASSERT_TRUE(dialog.GetDlgItem(IDC_SI_NEW_METHOD_SET)->IsWindowEnabled());
    std::vector<CString> offered;
    std::vector<CString> channels;
    int pageAfterRefusal = -1;
    onWizard = [&](CNewMethSetWizard& wizard) {
        auto* methods = dynamic_cast<CComboBox*>(wizard.GetActivePage()->GetDlgItem(IDC_NMS_INST_METHOD));
        ASSERT_NE(methods, nullptr);
        for (int i = 0; i < methods->GetCount(); ++i) {
            CString name;
            methods->GetLBText(i, name);
            offered.push_back(name);
        }
        methods->SetCurSel(methods->FindStringExact(-1, CString("UV instruments")));
        wizard.PressNext();
        CPropertyPage* page = wizard.GetActivePage();
        auto* list = dynamic_cast<CListBox*>(page->GetDlgItem(IDC_NMS_CHANNELS));
        ASSERT_NE(list, nullptr);
        // Picks the second channel, UV 280, and leaves UV 254 untouched. The selection message has
        // to follow, because the method chosen next goes to the channel the page believes is
        // selected.
        list->SetCurSel(1);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_NMS_CHANNELS), LBN_SELCHANGE),
                          LPARAM(list->GetSafeHwnd()));
        auto* channelMethod = dynamic_cast<CComboBox*>(page->GetDlgItem(IDC_NMS_CHANNEL_METHOD));
        channelMethod->SetCurSel(channelMethod->FindStringExact(-1, CString("Assay processing")));
        page->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_NMS_CHANNEL_METHOD), CBN_SELCHANGE),
                          LPARAM(channelMethod->GetSafeHwnd()));
        // Read after the choice, so the lines show both outcomes: the default entry for UV 254 and
        // the chosen method for UV 280.
        for (int i = 0; i < list->GetCount(); ++i) {
            CString line;
            list->GetText(i, line);
            channels.push_back(line);
        }
        wizard.PressNext();
        wizard.GetActivePage()->SetDlgItemText(IDC_NMS_NAME, CString("Assay"));
        wizard.PressFinish(); // a name in use is refused
        // Page indexes start at zero, so the expected 2 is the third page: the refusal leaves the
        // user at the name, where it can be typed again.
        pageAfterRefusal = wizard.GetActiveIndex();
        wizard.GetActivePage()->SetDlgItemText(IDC_NMS_NAME, CString("UV set"));
        wizard.PressFinish();
    };
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_SI_NEW_METHOD_SET), BN_CLICKED), 0);

    EXPECT_NE(std::find(offered.begin(), offered.end(), CString("UV instruments")), offered.end());
    EXPECT_EQ(std::find(offered.begin(), offered.end(), CString("Foreign instruments")), offered.end())
        << "the system cannot run it";
    const CString defaultEntry = Resources::string(IDS_NMS_DEFAULT_ENTRY);
    EXPECT_EQ(channels,
              (std::vector<CString>{Resources::format(IDS_NMS_CHANNEL_LINE, CString("UV 254"), defaultEntry),
                                    CString("UV 280: Assay processing")}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), Resources::format(IDS_NMS_NAME_IN_USE, CString("Assay")));
    EXPECT_EQ(pageAfterRefusal, 2);
    EXPECT_EQ(text(dialog, IDC_SI_METHOD_SET), CString("UV set")) << "the new set is chosen";

    // Fetched afresh from the database, so the checks below cover what was stored and not what the
    // wizard held in memory.
    const std::unique_ptr<Method> stored = Method::FetchPoly(CString("UV set"), Method::kMethodSet);
    const auto* set = dynamic_cast<const MethSet*>(stored.get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->instMethName, CString("UV instruments"));
    ASSERT_EQ(set->lines.size(), 2u);
    EXPECT_EQ(set->lines[0].procMethName, set->defaultProcMethName) << "left to the default";
    EXPECT_EQ(set->lines[1].procMethName, CString("Assay processing"));
    EXPECT_EQ(set->GetVersion(), 1);

    // The bar's button opens the same wizard; what it makes is not chosen anywhere.
    bool barWizard = false;
    // The earlier handler expects the instrument-method page and would make a second set, so it is
    // replaced by one that only notes the wizard and cancels it.
    onWizard = [&](CNewMethSetWizard& wizard) {
        barWizard = true;
        wizard.EndDialog(IDCANCEL);
    };
    bar().SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_ACQ_NEW_METHOD_SET), BN_CLICKED), 0);
    EXPECT_TRUE(barWizard);
}

TEST_F(SingleInjectionTest, AnInjectionTheSystemRefusesLeavesVialActionAndDialogAsTheyWere)
{
    connect();
    SingleInjectDlg& dialog = fill("5");
    check(dialog, IDC_SI_ADVANCE_VIAL, true);
    // Keep-open is off for both attempts: the refused one must leave the dialog up in spite of
    // that, and the later one that succeeds must close it.
    check(dialog, IDC_SI_KEEP_OPEN, false);
    ASSERT_EQ(node->InjectFault(InstrumentServer::Fault::AnswerCode, QStringLiteral("Inject"), ACQ_FAILED),
              ACQ_OK);
    inject(dialog);
    ASSERT_EQ(messages.size(), 1u);
    // Find gives -1 when the text is absent. The reason only has to occur in the message, which
    // may hold other words around it.
    EXPECT_NE(messages.front().Find(AcqCodeText(ACQ_FAILED)), -1) << "the system's reason is shown";
    EXPECT_EQ(text(dialog, IDC_SI_VIAL), CString("5"));
    EXPECT_TRUE(lastActions.empty());
    EXPECT_EQ(openDialog(), &dialog);

    // The server carried the request out before it answered with the fault: once that run is over, the
    // same entries inject without the fault, and the dialog closes.
    for (int i = 0; i < 25; ++i)
        poll();
    ASSERT_EQ(serverState(), SystemStatus::kIdle);
    messages.clear();
    // The reference is still good because the refusal kept the dialog open. This injection closes
    // it, so afterwards only openDialog is asked.
    inject(dialog);
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front().GetString());
    EXPECT_EQ(serverState(), SystemStatus::kSingleInjection);
    EXPECT_EQ(openDialog(), nullptr);
}

TEST_F(SingleInjectionTest, TheVialSpinStepsFromTheTextAndFromAnUnreadableOneJumpsToAnEnd)
{
    connect();
    SingleInjectDlg& dialog = fill("4");
    spin(dialog, 1);
    EXPECT_EQ(text(dialog, IDC_SI_VIAL), CString("5"));
    spin(dialog, -1);
    EXPECT_EQ(text(dialog, IDC_SI_VIAL), CString("4"));
    dialog.SetDlgItemText(IDC_SI_VIAL, CString("1"));
    spin(dialog, -1);
    EXPECT_EQ(text(dialog, IDC_SI_VIAL), CString("1")) << "no vial before the first: a beep";
    dialog.SetDlgItemText(IDC_SI_VIAL, CString("??"));
    spin(dialog, -1);
    EXPECT_EQ(text(dialog, IDC_SI_VIAL), CString(QString::number(doc->vialLimit)));
    dialog.SetDlgItemText(IDC_SI_VIAL, CString("??"));
    spin(dialog, 1);
    EXPECT_EQ(text(dialog, IDC_SI_VIAL), CString("1"));

    // With the advance set, a vial that cannot advance becomes the last one.
    dialog.SetDlgItemText(IDC_SI_VIAL, CString(QString::number(doc->vialLimit)));
    check(dialog, IDC_SI_ADVANCE_VIAL, true);
    check(dialog, IDC_SI_KEEP_OPEN, true);
    // The vial is already at the limit, so the advance has no next one. The injection itself must
    // still be sent, and the text must stay within the limit.
    inject(dialog);
    EXPECT_EQ(serverState(), SystemStatus::kSingleInjection);
    EXPECT_EQ(text(dialog, IDC_SI_VIAL), CString(QString::number(doc->vialLimit)));
}

TEST_F(SingleInjectionTest, OnATwoTowerSystemALowerCaseVialShowsUpperCased)
{
    connect();
    doc->dualTowerMode = 1;
    SingleInjectDlg& dialog = fill("f:2");
    check(dialog, IDC_SI_KEEP_OPEN, true);
    inject(dialog);
    // The number is still 2, so what changed is only the case of the tower letter.
    EXPECT_EQ(text(dialog, IDC_SI_VIAL), CString("F:2"));
}

TEST_F(SingleInjectionTest, WhileASingleInjectionWaitsInjectStartsTheNextWithoutASignOff)
{
    connect();
    SingleInjectDlg& dialog = fill("2");
    check(dialog, IDC_SI_KEEP_OPEN, true);
    // Two injections from one vial make the system pause after the first, which is the state this
    // test needs.
    dialog.Line().injections = 2;
    inject(dialog);
    ASSERT_EQ(signOffs, 1);
    // The first injection's run time passes: the system waits for the next.
    for (int i = 0; i < 25; ++i)
        poll();
    // Read from the document's last status, since the 25 polls have brought it up to date; a
    // single injection between its two runs still reports this state and not idle.
    ASSERT_EQ(doc->lastStatus->runState, SystemStatus::kSingleInjection);
    EXPECT_TRUE(dialog.InjectAllowed());
    inject(dialog);
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front().GetString());
    EXPECT_EQ(signOffs, 1) << "no sign-off for the next injection";
    // Both presses are recorded as the same action, although only the first asked for a sign-off.
    EXPECT_EQ(lastActions, (std::vector<int>{2, 2}));
    // The second injection runs its time and the system is idle again.
    for (int i = 0; i < 25; ++i)
        poll();
    EXPECT_EQ(serverState(), SystemStatus::kIdle);
}

TEST_F(SingleInjectionTest, MonitoringTheBaselineThenInjectingWaitsForThreeIdleStatusesBeforeSending)
{
    connect();
    bar().SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_ACQ_EQUILIBRATE), BN_CLICKED), 0);
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front().GetString());
    EXPECT_EQ(serverState(), SystemStatus::kBaseline);
    EXPECT_EQ(bar().m_plotMode, 1);
    CString stored;
    // The instrument method chosen is kept as a preference of the project; it is read back here
    // through the same archive format, a single string.
    ASSERT_EQ(
        Pref::Load(context->ProjectName(), EquilibrateDlg::kPrefName, [&](CArchive& ar) { ar >> stored; }),
        0);
    EXPECT_EQ(stored, CString("Assay instruments"));
    // The server is monitoring already, but the document learns of it only with the next status.
    poll();
    ASSERT_EQ(doc->lastStatus->runState, SystemStatus::kBaseline);

    // A refused sign-off of the abort leaves the system monitoring and sends nothing.
    SingleInjectDlg& dialog = fill("2");
    check(dialog, IDC_SI_KEEP_OPEN, true);
    // The refusal must stop everything before the wait opens: no abort, no injection and no
    // recorded action. The same dialog then goes through once the answer is changed back.
    signOffAnswer = SysObjSignOff::Cancelled;
    inject(dialog);
    EXPECT_FALSE(waitShown);
    EXPECT_EQ(serverState(), SystemStatus::kBaseline);
    EXPECT_TRUE(lastActions.empty());

    signOffAnswer = SysObjSignOff::Proceed;
    inject(dialog);
    EXPECT_TRUE(waitShown);
    EXPECT_EQ(pollsWaited, BaselineMonitorExitDlg::kIdleStatusesNeeded);
    EXPECT_EQ(serverState(), SystemStatus::kSingleInjection);
    EXPECT_EQ(bar().m_plotMode, 0);
    // A single entry for two attempts: the one whose sign-off was cancelled left none.
    EXPECT_EQ(lastActions, std::vector<int>{2});
}

TEST_F(SingleInjectionTest, ASampleSetRunAfterBaselineMonitoringIsQueuedOnlyOnceTheSystemIsIdle)
{
    connect();
    bar().SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_ACQ_EQUILIBRATE), BN_CLICKED), 0);
    poll();
    ASSERT_EQ(doc->lastStatus->runState, SystemStatus::kBaseline);
    SampleSetLine line(SampleSetLine::kInjectSamples);
    line.methSetName = CString("Assay");
    line.sampleName = CString("Mix A");
    line.platePosition = CString("1");
    line.injVolume = 10.0;
    line.runTime = 1.0;
    SampleSetMethod method;
    method.lines = {line};
    // Puts the one-line method straight into the table, so that the run starts from lines the test
    // controls.
    doc->SampleTable()->SetSampleSetMethod(&method, true, 0, 0, false);
    // The modal windows opened during this call, the run dialog and the wait for the baseline, are
    // answered by answerModal, so the set has been queued by the time it returns.
    doc->OnRun();
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front().GetString());
    EXPECT_TRUE(waitShown);
    EXPECT_EQ(pollsWaited, BaselineMonitorExitDlg::kIdleStatusesNeeded);
    // A sample set reports kInjecting, which tells it apart from an injection made with the
    // single-injection dialog.
    EXPECT_EQ(serverState(), SystemStatus::kInjecting);
}

TEST_F(SingleInjectionTest, ClosingTheWindowOfTheBarClosesItsDialog)
{
    connect();
    fill("2");
    // The guard tells whether the window still exists, so it can be asked after the dialog is
    // destroyed, when a plain pointer could not be used.
    const CWnd::Guard shown(openDialog());
    ASSERT_TRUE(shown);
    frame->DestroyWindow(); // the document goes with its last window
    // Cleared at once because the objects are gone: TearDown calls openDialog, which looks at the
    // frame.
    frame = nullptr;
    doc = nullptr;
    EXPECT_FALSE(shown) << "the dialog went with its bar";
    // A later status reaches no bar or dialog that went.
    SystemStatus idle;
    CExpressDlgBar::PushStatus(&idle, &idle, FALSE);
}

TEST_F(SingleInjectionTest, WithoutTheRunPrivilegeNeitherInjectNorEquilibrateActsWhateverCallsThem)
{
    connect();
    SingleInjectDlg& dialog = fill("2");
    check(dialog, IDC_SI_KEEP_OPEN, true);
    // The user changes while the dialog is already open, so the right has to be looked up at the
    // moment of acting and not only when the dialog was created.
    logOn("chem", testdb::kChemistPassword);
    EXPECT_FALSE(dialog.InjectAllowed());
    // Calls the handler itself, so that a disabled button cannot be what stops the injection.
    dialog.OnInject();
    bar().OnEquilibrate(); // an equilibration dialog would fail the test
    EXPECT_EQ(serverState(), SystemStatus::kIdle);
    EXPECT_EQ(signOffs, 0);
    EXPECT_TRUE(lastActions.empty());
}

TEST_F(SingleInjectionTest, SettingUpTheInstrumentsLeavesTheSystemIdle)
{
    connect();
    // Makes the hook press the set-up button, so the same command ends without monitoring and the
    // plot mode stays 0.
    equilibrateButton = IDC_EQ_SET_UP;
    bar().SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_ACQ_EQUILIBRATE), BN_CLICKED), 0);
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front().GetString());
    EXPECT_EQ(serverState(), SystemStatus::kIdle);
    EXPECT_EQ(bar().m_plotMode, 0);
}

TEST_F(SingleInjectionTest, TheBaselineWaitEndsOnlyAtTheThirdIdleStatusInARow)
{
    connect();
    BaselineMonitorExitDlg wait(&bar());
    std::vector<bool> open;
    // Replaces the fixture's hook, which would feed the wait from the server. Here the statuses
    // are made by hand, so their order is exact.
    AfxSetModalHook([&](CWnd&) {
        // State 0 counts as idle. The first two zeros bring the count to two, the 4 sets it back,
        // and the next three zeros bring it to three, so the wait stays open for five statuses and
        // ends at the sixth.
        for (const int state : {0, 0, 4, 0, 0, 0}) {
            SystemStatus status;
            status.runState = state;
            wait.OnStatus(&status);
            open.push_back(wait.ContinueModal() != FALSE);
        }
    });
    EXPECT_EQ(wait.DoModal(), IDOK);
    EXPECT_EQ(open, (std::vector<bool>{true, true, true, true, true, false}));
}

TEST_F(SingleInjectionTest, OutsideTheEditionTheSignOffTakesThePasswordTyped)
{
    // Has to come before connect, so that the window and the dialog are created with the password
    // and comment fields in use.
    Environment::SetTolvane(false);
    connect();
    SingleInjectDlg& dialog = fill("2");
    EXPECT_TRUE(dialog.GetDlgItem(IDC_SI_PASSWORD)->IsWindowVisible());
    check(dialog, IDC_SI_KEEP_OPEN, true);
    dialog.SetDlgItemText(IDC_SI_COMMENT, CString("first try"));
    dialog.SetDlgItemText(IDC_SI_PASSWORD, CString("not the password"));
    // A wrong password must stop the injection without falling back on the prompt and without
    // leaving a signature behind. The dialog stays open, so only the password is typed again for
    // the second attempt.
    inject(dialog);
    EXPECT_EQ(serverState(), SystemStatus::kIdle);
    EXPECT_EQ(signOffs, 0) << "the password typed answers, no prompt";
    EXPECT_EQ(signaturetest::SignaturesNaming(0, -1), 0);
    dialog.SetDlgItemText(IDC_SI_PASSWORD, CString(testdb::kAdminPassword));
    inject(dialog);
    EXPECT_EQ(serverState(), SystemStatus::kSingleInjection);
    // The server stored the signature with the sample set the injection made, naming it.
    SqlCursor made(false, context->Connection());
    // The injection has just made its sample set, so the highest id belongs to it; the signature
    // is then looked up by that id.
    ASSERT_EQ(made.Execute(QStringLiteral("SELECT MAX(ID) FROM SAMPLESET")), 0);
    ASSERT_EQ(made.Fetch(), 0);
    EXPECT_EQ(signaturetest::SignaturesNaming(quint32(made.Int(0))), 1);
    EXPECT_EQ(signaturetest::SignaturesNaming(0, -1), 1);
}

TEST_F(SingleInjectionTest, FieldOptionsListTheLinesFurtherFieldsAndNormaliseTheInjectorText)
{
    connect();
    SingleInjectDlg& dialog = fill("2");
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_SI_FIELD_OPTIONS), BN_CLICKED), 0);
    // Set by the modal hook, which counts the rows and closes the window during the command above.
    EXPECT_EQ(optionRows, 1) << "the injector information alone";

    SampleSetLine line(SampleSetLine::kInjectSamples);
    const FieldDefs columns = SampleSetLine::GetFieldDefs();
    // The two windows differ only in the third argument: with false no field is left to show, with
    // true there is a row to edit.
    FieldOptionDlg none(columns, line, false, false, &dialog);
    EXPECT_TRUE(none.Fields().empty()) << "every other field is the dialog's own";

    FieldOptionDlg options(columns, line, true, false, &dialog);
    // Without its own hook this window would be closed at once by answerModal, which ends each
    // options window it sees.
    AfxSetModalHook([&](CWnd&) {
        TableInteractor& table = options.Table()->Table();
        ASSERT_TRUE(table.EditCell(0, FieldEditTable::kValueFieldId));
        table.GetEditor()->SetText(CString("nonsense=1"));
        CString refusal;
        EXPECT_FALSE(table.CommitEdit(&refusal));
        EXPECT_FALSE(refusal.IsEmpty());
        EXPECT_TRUE(line.injectorInfo.IsEmpty());
        // The refused text left the editor open and the line unchanged, so the next text goes into
        // the same editor.
        table.GetEditor()->SetText(CString(" air=1.5 ;extra=2;"));
        EXPECT_TRUE(table.CommitEdit());
        SampleSetLine typed;
        typed.injectorInfo = " air=1.5 ;extra=2;";
        InjectInfoStruct info;
        CString error, normalised;
        // The expected text comes from the parser itself. The check after it that the stored text
        // differs from the typed one matters, because otherwise storing the raw entry, with its
        // spaces and closing semicolon, could pass unnoticed.
        ASSERT_TRUE(InjectInfoStruct::ParseInjectorInfo(typed, info, error, normalised));
        EXPECT_EQ(line.injectorInfo, normalised);
        EXPECT_NE(line.injectorInfo, typed.injectorInfo);
        options.EndDialog(IDOK);
    });
    options.DoModal();
}

} // namespace
} // namespace runtest
