// The configuration wizard against a real kestrawn-acqd with an empty bus and no stored local system:
// the simulated instruments, and Finish only once the system is stored.
#include "AppTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <app/ConfigWizPropSheet.h>
#include <app/NoTamblenDlg.h>
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/SqlCursor.h>
#include <dialogs/DeleteSystemDlg.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/admin_ids.h>
#include <run/CDrummelinDoc.h>
#include <tests/acquisition/AcqServerProcess.h>
#include <tests/base-data/TestDatabase.h>
#include <tests/support/TestEnvironment.h>

namespace apptest {
namespace {

// Each test installs a modal hook and then calls DoModal, which does not return until the hook has
// ended the wizard, so all page checks run inside the hook. The hook copies what it sees into the
// fields below, and the test compares them afterwards together with the audit trail and the
// server's own answers.
class ConfigWizardTest : public AppTest
{
protected:
    // The server starts last, in its own scratch simulation folder. A failed start is a fatal
    // failure in SetUp, so the test body does not run without a server.
    void SetUp() override
    {
        AppTest::SetUp();
        LogOn();
        CreateShell();
        doc = AddRunSamplesDocument(false);
        ASSERT_TRUE(server.Start(location.folder, kwtest::newScratchFolder(QStringLiteral("simulation"))));
    }

    // Runs the wizard as a person would on an empty bus: through the pages to the instrument list,
    // answering the question about simulated instruments with `answer`, then Finish.
    std::intptr_t RunWizard(int answer)
    {
        // The hook has to be in place before DoModal, because nothing else presses the wizard's
        // buttons. The result is the id that closed the sheet: ID_WIZFINISH after a completed
        // Finish, IDCANCEL otherwise.
        HookWizard(answer);
        ConfigWizPropSheet wizard(IDS_CONFIG_WIZARD_TITLE.value, nullptr, 0);
        return wizard.DoModal();
    }
    // Tells the modal windows apart by type: the delete confirmation gets `confirmation`, a
    // message box gets `answer`, and anything else must be the wizard itself. The reset test calls
    // this directly, since there the frame's command opens the wizard rather than RunWizard.
    void HookWizard(int answer, int confirmation = IDCANCEL)
    {
        AfxSetModalHook([this, answer, confirmation](CWnd& modal) {
            if (auto* ask = dynamic_cast<DeleteSystemDlg*>(&modal)) {
                // Counted before it is answered, so a cancelled confirmation counts too.
                ++confirmations;
                ask->EndDialog(confirmation);
                return;
            }
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                // Answer reports whether the box took the button. A box that does not take
                // `answer`, such as one with only OK when asked for IDYES, is closed with OK
                // instead, so the run goes on.
                if (!box->Answer(answer))
                    box->Answer(IDOK);
                return;
            }
            auto* wizard = dynamic_cast<ConfigWizPropSheet*>(&modal);
            ASSERT_NE(wizard, nullptr);
            Deliver(); // the init page connects, then moves on by itself
            ASSERT_EQ(wizard->GetActiveIndex(), 1) << "the prompt page";
            PressReturn(); // Next
            ASSERT_EQ(wizard->GetActivePage(), &wizard->GetInstPage());
            // The texts are copied now because the sheet is a local of whoever runs it and is gone
            // once DoModal has returned and its caller ends.
            MListCtrl& list = wizard->GetInstPage().GetList();
            for (int row = 0; row < list.GetItemCount(); ++row)
                listed.push_back(list.GetItemText(row, 0));
            // Only `types` starts afresh with each wizard. `listed` and `messages` keep growing,
            // so a test that compares them after a second run has to clear them first.
            types.clear();
            for (const InstConfig& entry : wizard->Node().instruments)
                types.push_back({entry.type, entry.address, entry.flags});
            PressReturn(); // Finish
            // A sheet still running here would keep DoModal from returning, so the failure is
            // recorded and the sheet ended by hand. It also means that each test using this hook
            // expects Finish to close the wizard, even when the save is refused.
            if (wizard->ContinueModal()) {
                ADD_FAILURE() << "Return on the instrument list finishes the wizard";
                wizard->EndDialog(IDCANCEL);
            }
        });
    }

    // Return as a person presses it: to the control that has the keyboard.
    static void PressReturn()
    {
        // The key goes to whichever control has the focus, not to a named button, so the test also
        // covers where the wizard puts the focus and which button Return reaches. sendEvent
        // handles the key before it returns, so the caller can check the new page at once.
        CWnd* focus = CWnd::GetFocus();
        ASSERT_NE(focus, nullptr) << "the keyboard is on the wizard";
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(focus->GetWidget(), &press);
    }

    // Whether the frame offers 22871 now.
    bool ResetOffered() { return CommandEnabled(ID_RESET_LOCAL_SYSTEM); }

    // Adds the privilege to the Chemist user type rather than to one user, commits it, and logs on
    // again as the chemist, so that the session begins with the new row in place.
    void GrantChemist(int privilege)
    {
        SqlCursor cursor(false, context->Shared());
        ASSERT_EQ(cursor.Execute(QStringLiteral("INSERT INTO USERTYPEPRIVS (USERTYPE_ID, PRIV) SELECT ID, :p "
                                                "FROM USERTYPES WHERE NAME = 'Chemist'"),
                                 {{"p", privilege}}),
                  0);
        ASSERT_EQ(context->Shared()->Commit(), 0);
        const Password password(testdb::kChemistPassword);
        ASSERT_EQ(context->LogOn("testnode", "demo", "chem", &password), 0);
    }

    // One instrument of the wizard's node, reduced to the three numbers the tests compare. The
    // defaulted comparison lets whole vectors be checked in order with one EXPECT_EQ.
    struct Listed
    {
        int type, address, flags;
        bool operator==(const Listed&) const = default;
    };
    AcqServerProcess server;
    // Made by AddRunSamplesDocument in SetUp and not deleted here. The reset test fills in its
    // system and status by hand.
    CDrummelinDoc* doc = nullptr;
    // Counts over the whole test, not for each hook.
    int confirmations = 0;
    std::vector<CString> messages;
    std::vector<CString> listed;
    std::vector<Listed> types;
};

TEST_F(ConfigWizardTest, YesAddsSevenSimulatedInstrumentsAndFinishStoresAndAuditsTheSystem)
{
    ASSERT_FALSE(Tamblen::LocalSystemExists());
    EXPECT_EQ(RunWizard(IDYES), ID_WIZFINISH);
    // Exactly one message: the question. An error box during Finish would make the list longer and
    // fail here.
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_CONFIG_ADD_SIMULATED)});
    // The order counts as well as the content. Type 1 comes twice, and only the addresses 6 and 7
    // tell the two apart.
    EXPECT_EQ(types, (std::vector<Listed>{
                         {9, 1, 0}, {13, 2, 0}, {29, 3, 0}, {4, 4, 0}, {3, 5, 0}, {1, 6, 0}, {1, 7, 0}}));
    // Fatal, because front() on an empty vector would be undefined.
    ASSERT_EQ(listed.size(), 7u);
    EXPECT_EQ(listed.front().Find(Resources::string(IDS_CONFIG_SIMULATED_PREFIX)), 0) << "marked simulated";
    EXPECT_TRUE(Tamblen::LocalSystemExists());
    EXPECT_EQ(AuditCount(AuditorBase::LocalSystemConfigured), 1);
    // A connection of the test's own, so what follows is what the server has stored and not what
    // the wizard holds in memory.
    std::unique_ptr<ASUtil> node = server.Node();
    ChromSysConfig stored;
    ASSERT_EQ(node->GetSystemConfiguration(CString(Tamblen::kLocalSystemName), stored, true), ACQ_OK);
    EXPECT_EQ(stored.instruments.size(), 7u);
    PortConfigs first;
    PortConfigs second;
    ASSERT_EQ(node->GetPortConfigs(first, second), ACQ_OK);
    EXPECT_EQ(first.at(1).assignment, 1) << "a new system takes the bus card's port";
    EXPECT_EQ(second.at(0).assignment, 0);
}

TEST_F(ConfigWizardTest, ARefusedSaveGivesNeitherAuditNorFinish)
{
    std::unique_ptr<ASUtil> node = server.Node();
    // Set before the wizard runs, so that its SaveSystem call is answered with ACQ_FAILED.
    ASSERT_EQ(node->InjectFault(InstrumentServer::Fault::AnswerCode, "SaveSystem", ACQ_FAILED), ACQ_OK);
    // The hook does not cancel quietly: it records a failure if the sheet is still open after
    // Finish. IDCANCEL therefore has to come from the wizard closing itself after the refused
    // save.
    EXPECT_EQ(RunWizard(IDYES), IDCANCEL);
    EXPECT_FALSE(Tamblen::LocalSystemExists());
    EXPECT_EQ(AuditCount(AuditorBase::LocalSystemConfigured), 0);
}

TEST_F(ConfigWizardTest, FinishWithoutInstrumentsSaysSoAndStays)
{
    // HookWizard would not do here, as it treats a wizard that stays open after Finish as a
    // failure, and staying open is what this test expects.
    AfxSetModalHook([this](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            // No declines the simulated instruments, which leaves the list empty. A box that does
            // not take No gets OK.
            if (!box->Answer(IDNO))
                box->Answer(IDOK);
            return;
        }
        auto* wizard = dynamic_cast<ConfigWizPropSheet*>(&modal);
        ASSERT_NE(wizard, nullptr);
        Deliver();
        wizard->PressNext();
        wizard->PressFinish();
        EXPECT_TRUE(wizard->ContinueModal()) << "the wizard stays";
        // The wizard would otherwise keep running; this is where the IDCANCEL expected below comes
        // from.
        wizard->EndDialog(IDCANCEL);
    });
    ConfigWizPropSheet wizard(IDS_CONFIG_WIZARD_TITLE.value, nullptr, 0);
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    // The order shows the path: the question on the way to the instrument list, then the refusal
    // when Finish finds the list empty.
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_CONFIG_ADD_SIMULATED),
                                              Resources::string(IDS_CONFIG_NO_INSTRUMENTS)}));
    EXPECT_EQ(AuditCount(AuditorBase::LocalSystemConfigured), 0);
}

TEST_F(ConfigWizardTest, ResetOfAnIdleSystemNeedsItsPrivilegeAsksRemovesAuditsAndRebuilds)
{
    // There must be a stored system to reset. This run also writes the first of the two
    // LocalSystemConfigured entries counted at the end.
    ASSERT_EQ(RunWizard(IDYES), ID_WIZFINISH);
    // The conditions are met one at a time, a system, then a status, then the privilege, with the
    // command checked after each, so a wrong answer points to a single condition. The run state is
    // varied last, when everything else already allows the reset.
    doc->chromSys = std::make_unique<ChromSys>();
    EXPECT_FALSE(ResetOffered()) << "no status yet";
    doc->lastStatus = std::make_unique<SystemStatus>();
    EXPECT_FALSE(ResetOffered()) << "without privilege 33";
    GrantChemist(33);
    EXPECT_TRUE(ResetOffered());
    doc->lastStatus->runState = SystemStatus::kInjecting;
    EXPECT_FALSE(ResetOffered()) << "only while idle";
    doc->lastStatus->runState = SystemStatus::kIdle;

    // Cancelled at the confirmation: nothing changes.
    HookWizard(IDYES, IDCANCEL);
    // SendMessage returns only when the command is done, dialogs included, so the results can be
    // checked straight away.
    frame->SendMessage(WM_COMMAND, ID_RESET_LOCAL_SYSTEM, 0);
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(AuditCount(AuditorBase::LocalSystemRemoved), 0);
    EXPECT_NE(doc->chromSys, nullptr);

    messages.clear();
    // The same hook serves both steps of the command: OK to the confirmation, then the whole
    // wizard that the reset opens to build the system again.
    HookWizard(IDYES, IDOK);
    const std::uint64_t start = FrameworkClock::instance().now();
    frame->SendMessage(WM_COMMAND, ID_RESET_LOCAL_SYSTEM, 0);
    // One from the cancelled attempt and one from this one.
    EXPECT_EQ(confirmations, 2);
    EXPECT_GE(FrameworkClock::instance().now() - start, 45000u) << "the server lets go of the clients";
    EXPECT_EQ(AuditCount(AuditorBase::LocalSystemRemoved), 1);
    EXPECT_EQ(AuditCount(AuditorBase::LocalSystemConfigured), 2) << "built again through the wizard";
    EXPECT_TRUE(Tamblen::LocalSystemExists());
    EXPECT_NE(doc->instrumentServer, nullptr) << "the document is connected to the rebuilt system";
    EXPECT_TRUE(frame->LocalBus().IsConnected()) << "the reset ran on the main window's bus connection";
}

TEST_F(ConfigWizardTest, ABusUnlikeTheStoredSystemEndsOnTheChangePageWhoseFinishUpdatesIt)
{
    std::unique_ptr<ASUtil> node = server.Node();
    // Puts an instrument on the server's bus and hands the same entry back, so that it can go into
    // the stored system too. The check inside is EXPECT because ASSERT needs a function that
    // returns void.
    auto onBus = [&node](int type, int address, int flags, const char* identifier) {
        InstConfig entry;
        entry.type = type;
        entry.address = address;
        entry.flags = flags;
        entry.identifier = identifier;
        EXPECT_EQ(node->AddInstrument(entry), ACQ_OK);
        return entry;
    };
    ChromSysConfig local(CString(Tamblen::kLocalSystemName), CString());
    // Only "det" goes into the stored system. "oven" and "sim" are added to the bus after the
    // save, and that is the difference the wizard has to notice.
    local.instruments.push_back(onBus(4, 2, 1, "det"));
    SystemInfo record;
    // The system is kept in two places, the server's configuration and the database record, and
    // both are written here. SaveSystem succeeds with a non-zero answer, Store with 0.
    record.node = Environment::ComputerName();
    record.name = Tamblen::kLocalSystemName;
    ASSERT_NE(node->SaveSystem(local, record), 0);
    ASSERT_EQ(record.Store(*context->Shared(), false), 0);
    onBus(13, 5, 1, "oven");
    onBus(1, 6, 0, "sim");

    std::vector<std::size_t> rows;
    AfxSetModalHook([this, &rows](CWnd& modal) {
        auto* wizard = dynamic_cast<ConfigWizPropSheet*>(&modal);
        ASSERT_NE(wizard, nullptr) << "no message on the way";
        Deliver();
        wizard->PressNext();
        ASSERT_EQ(wizard->GetActivePage(), &wizard->GetChangePage()) << "the instrument page is skipped";
        // Read before Finish, while the pages still show the difference; compared once DoModal has
        // returned.
        rows = {std::size_t(wizard->GetChangePage().GetCurrentList().GetItemCount()),
                std::size_t(wizard->GetChangePage().GetStoredList().GetItemCount())};
        wizard->PressFinish();
    });
    ConfigWizPropSheet wizard(IDS_CONFIG_WIZARD_TITLE.value, nullptr, 0);
    const std::uint64_t start = FrameworkClock::instance().now();
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_GE(FrameworkClock::instance().now() - start, 60000u) << "two pauses for the server";
    // The bus holds three instruments but the page shows two: "det" and "oven", whose flags are 1.
    // "sim", with flags 0, is left out. The stored system has "det" alone, hence 1.
    EXPECT_EQ(rows, (std::vector<std::size_t>{2, 1}));
    ChromSysConfig stored;
    ASSERT_EQ(node->GetSystemConfiguration(CString(Tamblen::kLocalSystemName), stored, true), ACQ_OK);
    EXPECT_EQ(stored.instruments.size(), 2u);
    NodeConfig bus;
    ASSERT_EQ(node->GetConfig(bus), ACQ_OK);
    EXPECT_EQ(bus.instruments.FindByIdentifier("sim"), nullptr) << "the unmarked instrument is taken off";
    // The setup saved the system directly through the node, without an audit entry, so this one
    // comes from the wizard's Finish.
    EXPECT_EQ(AuditCount(AuditorBase::LocalSystemConfigured), 1);
    EXPECT_NE(doc->instrumentServer, nullptr) << "connected again to the updated system";
}

// The bus card reports a problem: the no-bus dialog decides how the wizard goes on.
TEST_F(ConfigWizardTest, TheNoBusDialogsOptionsLeadToTheErrorPageTheSimulatedSystemOrASerialPort)
{
    std::unique_ptr<ASUtil> node = server.Node();
    // Set once and kept for all four runs, so each of them meets the no-bus dialog.
    ASSERT_EQ(node->SetBusStatus(-3), ACQ_OK);
    // One choice in the no-bus dialog and everything the wizard is expected to show and return for
    // it.
    struct Run
    {
        int option; // -1: the dialog is cancelled
        int port;   // the serial port chosen
        std::intptr_t result;
        bool portListEnabled;
        std::vector<CString> messages;
        CString errorText; // what the error page says, when the wizard stops there
    };
    const CString noCard = Resources::string(IDS_CONFIG_BUS_STATUS_NO_CARD);
    // The simulating run comes last because it alone finishes and stores a system; the runs before
    // it are cancelled and leave none behind.
    const Run runs[] = {
        {-1, 0, IDCANCEL, false, {}, {}},
        {NoTamblenDlg::kExplain, 0, IDCANCEL, false, {}, noCard},
        {NoTamblenDlg::kSerialPort, 2, IDCANCEL, true, {Resources::string(IDS_CONFIG_NOTHING_ON_PORT)}, {}},
        {NoTamblenDlg::kSimulate, 0, ID_WIZFINISH, false, {}, {}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.option);
        messages.clear();
        int dialogs = 0;
        bool portListEnabled = false;
        CString errorText;
        // The hook refers to locals of this pass of the loop, so it is set anew for each run and
        // is good only while that run's DoModal is under way.
        AfxSetModalHook([&](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                box->Answer(IDOK);
                return;
            }
            if (auto* noBus = dynamic_cast<NoTamblenDlg*>(&modal)) {
                ++dialogs;
                if (run.option < 0) {
                    noBus->SendMessage(WM_COMMAND, IDCANCEL, 0);
                    return;
                }
                // The options are used as offsets from the first radio button, so the button ids
                // have to be consecutive and in the same order as the options.
                const int radio = IDC_NO_BUS_EXPLAIN + run.option;
                noBus->CheckRadioButton(IDC_NO_BUS_EXPLAIN, IDC_NO_BUS_SERIAL, radio);
                // CheckRadioButton only moves the mark and sends no notification. The click is
                // sent separately so that the dialog's own handler runs and sets the state of the
                // port list.
                noBus->SendMessage(WM_COMMAND, MAKEWPARAM(radio, BN_CLICKED), 0);
                auto* ports = dynamic_cast<CComboBox*>(noBus->GetDlgItem(IDC_NO_BUS_PORT));
                ASSERT_NE(ports, nullptr);
                // Taken between the click and OK, while the dialog still shows the effect of the
                // choice.
                portListEnabled = ports->IsWindowEnabled();
                ports->SetCurSel(run.port);
                noBus->SendMessage(WM_COMMAND, IDOK, 0);
                return;
            }
            auto* wizard = dynamic_cast<ConfigWizPropSheet*>(&modal);
            ASSERT_NE(wizard, nullptr);
            Deliver();
            if (run.option == NoTamblenDlg::kSerialPort)
                wizard->PressNext(); // the prompt page scans the bus
            if (run.option == NoTamblenDlg::kExplain) {
                EXPECT_EQ(wizard->GetActiveIndex(), 2) << "the error page";
                wizard->GetActivePage()->GetDlgItemText(IDC_CONFIG_MESSAGE, errorText);
                // The error page is a dead end: the wizard can only be left from here.
                EXPECT_FALSE(wizard->GetDlgItem(ID_WIZNEXT)->IsWindowEnabled());
            } else {
                EXPECT_EQ(wizard->GetActivePage(), &wizard->GetInstPage());
            }
            if (run.option == NoTamblenDlg::kSimulate)
                wizard->PressFinish();
            else
                wizard->EndDialog(IDCANCEL);
        });
        ConfigWizPropSheet wizard(IDS_CONFIG_WIZARD_TITLE.value, nullptr, 0);
        EXPECT_EQ(wizard.DoModal(), run.result);
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(portListEnabled, run.portListEnabled) << "a port is chosen only for the serial port";
        EXPECT_EQ(messages, run.messages) << "simulated instruments come without the question";
        EXPECT_EQ(errorText, run.errorText);
    }
    PortConfigs first;
    PortConfigs second;
    ASSERT_EQ(node->GetPortConfigs(first, second), ACQ_OK);
    // Entry 2 matches the list row chosen in the serial run. That wizard was cancelled and another
    // run followed, yet the assignment stays.
    EXPECT_EQ(second.at(2).assignment, 32) << "the serial port chosen";
    // In contrast to the first test, where the bus card works and this entry becomes 1.
    EXPECT_EQ(first.at(1).assignment, 0) << "the bus card's port is left alone";
    EXPECT_TRUE(Tamblen::LocalSystemExists()) << "built from simulated instruments";
}

TEST_F(ConfigWizardTest, ARealType32InstrumentOnTheBusKeepsTheNoBusDialogAway)
{
    std::unique_ptr<ASUtil> node = server.Node();
    // Another non-zero bus status, but this time with an instrument of type 32 and flags 1 on the
    // bus.
    ASSERT_EQ(node->SetBusStatus(-14), ACQ_OK);
    InstConfig card;
    card.type = 32;
    card.address = 9;
    card.flags = 1;
    card.identifier = "card";
    card.name = "Another card";
    ASSERT_EQ(node->AddInstrument(card), ACQ_OK);
    bool noBusOffered = false;
    AfxSetModalHook([&](CWnd& modal) {
        // Only noted, without returning, so the window still goes through the checks below to be
        // closed.
        if (dynamic_cast<NoTamblenDlg*>(&modal) != nullptr)
            noBusOffered = true;
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            box->Answer(IDOK);
            return;
        }
        if (auto* dialog = dynamic_cast<CDialog*>(&modal))
            dialog->EndDialog(IDCANCEL);
    });
    ConfigWizPropSheet wizard(IDS_CONFIG_WIZARD_TITLE.value, nullptr, 0);
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    EXPECT_FALSE(noBusOffered) << "the bus works: nothing to ask";
    PortConfigs first;
    PortConfigs second;
    ASSERT_EQ(node->GetPortConfigs(first, second), ACQ_OK);
    // Set although the wizard was cancelled at once, so the assignment does not wait for Finish.
    EXPECT_EQ(first.at(1).assignment, 1) << "no local system yet: the bus card's port is set";
}

TEST_F(ConfigWizardTest, TheServerTakesOnlyItsOwnPortsWithKnownAssignments)
{
    std::unique_ptr<ASUtil> node = server.Node();
    PortConfigs first;
    PortConfigs second;
    ASSERT_EQ(node->GetPortConfigs(first, second), ACQ_OK);
    // Both sizes are fatal checks, since the changes below index into the second list and shorten
    // it.
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 8u);
    // Three copies of the valid list, each wrong in one respect: an assignment the server does not
    // know, seven entries instead of eight, and a port number that is not its own. The first list
    // stays valid, so a refusal can only be due to the second.
    PortConfigs unknown = second;
    unknown[3].assignment = 5;
    PortConfigs shorter = second;
    shorter.pop_back();
    PortConfigs renumbered = second;
    renumbered[0].port = 40;
    for (const PortConfigs& wrong : {unknown, shorter, renumbered})
        EXPECT_EQ(node->SetPortConfigs(first, wrong), ACQ_BAD_ARGUMENT);
    PortConfigs again;
    PortConfigs secondAgain;
    // Read back whole, to show that a list with one bad entry is refused altogether and its good
    // entries are not applied either.
    ASSERT_EQ(node->GetPortConfigs(again, secondAgain), ACQ_OK);
    EXPECT_EQ(secondAgain, second) << "nothing changed";
}

} // namespace
} // namespace apptest
