// Changing the project or the system: the same choice changes nothing but closes the system in the audit
// trail once; another instance is reached by the system's name; a hand-over nobody takes keeps this
// instance as it was; a locked project is refused. On the session bus, the other instance is a real program
// that takes `SelectSystem`, or a program that cannot start.
#include "AppTestSupport.h"

#include <QDBusConnection>
#include <QSettings>
#include <app/ChangeProjectUserDialog.h>
#include <base/data/AuditorBase.h>
#include <base/data/ProjectBase.h>
#include <base/data/SystemInfo.h>
#include <framework/ui/automation/IKestrawn.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/switching_ids.h>
#include <review/ReviewDoc.h>
#include <run/CDrummelinDoc.h>
#include <tests/framework-automation/PeerProcess.h>

namespace {

// Sends the project change command to the main frame and checks what the change did and what it
// left alone. The connection to another instance is replaced by a function that records the
// request, and a modal hook fills in the dialog and collects the message boxes. So answer() must
// be called before the command is sent, and the tests then compare connections, messages, the
// audit count and the documents. The derived bus fixture puts the real connection back and runs
// the same command against another process.
class SwitchProjectTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWithReview(&run));
        // Reports no other running program, so the result does not depend on what else runs on the
        // machine.
        app->m_otherPrograms.count = [](const CString&, const CString&) { return 0; };
        // Records the request and returns 1, which is not taken as a hand-over: choice 0 then ends
        // in the IDS_SWITCH_NOT_HANDED_OVER message, while choice 1 shows no message.
        app->m_connectInstance = [this](const CString& name, const CString& node, const CString& project,
                                        const CString& user, automation::DispatchConnection&,
                                        automation::ConnectProgress*) {
            connections.push_back({name, project, user});
            (void)node;
            return 1;
        };
        // A second system, on another node, gives the dialog something to change to.
        SystemInfo other;
        other.node = "othernode";
        other.name = "GC2";
        other.account = "chem";
        other.owner = "chem";
        ASSERT_EQ(other.Store(*context->Shared(), false), 0);
    }

    // Answers the dialog: the system whose full name begins with `system`, the choice, then OK; message
    // boxes are kept and confirmed.
    void answer(const CString& system, int choice)
    {
        // The hook runs later, when the command opens its dialog, so system and choice are
        // captured by value; references to the parameters would dangle by then.
        AfxSetModalHook([this, system, choice](CWnd& modal) {
            // The same hook receives message boxes and the dialog, so the boxes are sorted out
            // before the cast to the dialog is required to succeed.
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                box->Answer(IDOK);
                return;
            }
            auto* dialog = dynamic_cast<ChangeProjectUserDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            CString project;
            EXPECT_TRUE(dialog->m_tree.GetSelectedProjectName(project)) << "the current project is selected";
            EXPECT_EQ(project, context->GetProject()->name);
            // An empty name leaves the system the dialog has preselected, which is how a test asks
            // for no change.
            if (!system.IsEmpty()) {
                // SelectString compares the beginning of each entry, and -1 starts the search at
                // the top, so "GC2" is enough to find the full name.
                static_cast<CComboBox*>(modal.GetDlgItem(IDC_CHANGE_PROJECT_SYSTEM))
                    ->SelectString(-1, system);
            }
            // Checks one button and clears the others in the range. Choice 0 is the switch; any
            // other number picks IDC_CHANGE_PROJECT_OTHER.
            modal.CheckRadioButton(IDC_CHANGE_PROJECT_SWITCH, IDC_CHANGE_PROJECT_OTHER,
                                   choice == 0 ? IDC_CHANGE_PROJECT_SWITCH : IDC_CHANGE_PROJECT_OTHER);
            // Goes through the dialog's own OK handling, so the selections made above are read as
            // they are for a user.
            modal.SendMessage(WM_COMMAND, IDOK, 0);
        });
    }

    struct Connection
    {
        CString name, project, user;
    };
    // Filled by StartWithReview. Tests compare it with the application's current run document to
    // show that the document was not replaced.
    CDrummelinDoc* run = nullptr;
    std::vector<Connection> connections;
    std::vector<CString> messages;
};

TEST_F(SwitchProjectTest, TheSameProjectAndSystemOnlyCloseTheSystemOnce)
{
    answer(CString(), 0);
    frame->SendMessage(WM_COMMAND, ID_SWITCH_PROJECT);
    EXPECT_TRUE(connections.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(AuditCount(AuditorBase::SystemClosed), 1);
    EXPECT_NE(app->m_pMainWnd, nullptr);
    EXPECT_EQ(app->GetSampleRunDocument(), run);

    // Takes the hook away: the save below must get by without an answer from the test.
    AfxSetModalHook({});
    // The exit also saves through here, and the system already noted as closed must not be noted a
    // second time.
    EXPECT_TRUE(app->SaveAllModified());
    EXPECT_EQ(AuditCount(AuditorBase::SystemClosed), 1) << "the exit does not close the system again";
}

TEST_F(SwitchProjectTest, AnotherInstanceIsReachedByTheSystemsNameAndThisOneKeepsItsReview)
{
    // A marker: if the review were emptied by the change, the size checked below would be 0.
    app->GetReviewDocument()->m_loadedIds.push_back(7);
    answer("GC2", 1);
    frame->SendMessage(WM_COMMAND, ID_SWITCH_PROJECT);
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0].name, CString("Kestrawn:GC2"));
    EXPECT_EQ(connections[0].project, context->GetProject()->name);
    EXPECT_EQ(connections[0].user, CString("chem"));
    EXPECT_EQ(app->GetReviewDocument()->m_loadedIds.size(), 1u);
    EXPECT_NE(app->m_pMainWnd, nullptr);
    EXPECT_TRUE(messages.empty());
    app->GetReviewDocument()->m_loadedIds.clear();
}

TEST_F(SwitchProjectTest, AHandOverNobodyTakesKeepsThisInstanceAsItWas)
{
    // These values, and pumpControllable, are set to known ones beforehand, so that a change that
    // was begun and not fully taken back would show.
    app->m_lastNode = "testnode";
    app->m_lastSystem = "LC1";
    run->pumpControllable = 1;
    answer("GC2", 0);
    frame->SendMessage(WM_COMMAND, ID_SWITCH_PROJECT);
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0].name, CString("Kestrawn:GC2"));
    // Comparing the whole list also proves that this was the only message box.
    EXPECT_EQ(messages, std::vector<CString>{Resources::format(IDS_SWITCH_NOT_HANDED_OVER, CString("GC2"))});
    EXPECT_NE(app->m_pMainWnd, nullptr);
    EXPECT_EQ(app->GetSampleRunDocument(), run);
    EXPECT_EQ(app->m_lastSystem, CString("LC1"));
    EXPECT_EQ(app->m_lastNode, CString("testnode"));
    EXPECT_EQ(run->pumpControllable, 1);
}

TEST_F(SwitchProjectTest, ALockedProjectIsRefused)
{
    const CString project = context->GetProject()->name;
    // The lock is refused before anything else happens: no connection is tried and no closing of
    // the system reaches the audit trail.
    ASSERT_EQ(ProjectBase::SetLocked(*context->Shared(), project, true), 0);
    answer("GC2", 0);
    frame->SendMessage(WM_COMMAND, ID_SWITCH_PROJECT);
    EXPECT_EQ(messages, std::vector<CString>{Resources::format(IDS_SWITCH_PROJECT_LOCKED, project)});
    EXPECT_TRUE(connections.empty());
    EXPECT_EQ(AuditCount(AuditorBase::SystemClosed), 0);
    // The lock is stored in the shared database, not in the test, and is taken off again here.
    ProjectBase::SetLocked(*context->Shared(), project, false);
}

// The same without the stand-in connection: the program registered for the system on the session bus is
// the one reached.
class SwitchProjectOnBusTest : public SwitchProjectTest
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, and the test body does not run. It comes first so that no
        // application is started in vain.
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus";
        SwitchProjectTest::SetUp();
        // Must follow the base SetUp, which installs the recording function. Without one the
        // application makes the connection itself.
        app->m_connectInstance = nullptr;
    }

    static void setSetting(const QString& key, const QVariant& value)
    {
        // QSettings writes pending changes when it is destroyed, so the value is in the file when
        // this function returns.
        QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/kestrawn/kestrawn.conf"),
                       QSettings::IniFormat);
        user.setValue(key, value);
    }
};

TEST_F(SwitchProjectOnBusTest, ChoiceOneMakesTheOtherKestrawnSelectTheSystemAndThisOneKeepsItsReview)
{
    // The peer's run-samples object says it is ready once it was given node1's LC1.
    SystemInfo lc1;
    lc1.node = "node1";
    lc1.name = "LC1";
    lc1.account = "chem";
    lc1.owner = "chem";
    ASSERT_EQ(lc1.Store(*context->Shared(), false), 0);
    // The peer prints "ready" when it can be reached; sending the command earlier could miss it on
    // the bus.
    kwtest::PeerProcess other({"server", "Kestrawn:LC1", "srv", "chem", "yes"});
    ASSERT_EQ(other.nextLine(), "ready");

    app->GetReviewDocument()->m_loadedIds.push_back(7);
    // The full name picks node1's LC1, where "LC1" alone would only ask for an entry beginning
    // with these letters.
    answer(lc1.FullName(), 1);
    frame->SendMessage(WM_COMMAND, ID_SWITCH_PROJECT);
    EXPECT_TRUE(messages.empty());

    automation::DispatchConnection connection;
    // Opens a connection of the test's own, by the same name, to ask the peer what it was given.
    ASSERT_EQ(automation::RunningObjectTable::Connect("Kestrawn:LC1", "", "", "", "",
                                                      automation::RunningObjectTable::FindOrStart, connection,
                                                      nullptr, 0),
              automation::Ok);
    automation::IKestrawn reached;
    // The connection is moved in, so from here on reached holds it and ReleaseDispatch lets go of
    // it before the peer is told to finish.
    reached.AttachDispatch(std::move(connection));
    EXPECT_TRUE(reached.IsReady()) << "the other program was given node1's LC1";
    reached.ReleaseDispatch();
    EXPECT_EQ(app->GetReviewDocument()->m_loadedIds.size(), 1u);
    EXPECT_NE(app->m_pMainWnd, nullptr);
    EXPECT_EQ(app->GetSampleRunDocument(), run);
    app->GetReviewDocument()->m_loadedIds.clear();
    EXPECT_TRUE(other.finish());
}

TEST_F(SwitchProjectOnBusTest, AHandOverThatCannotStartTheOtherProgramLeavesThisOneRunning)
{
    // A program path that does not exist makes the start of the other instance fail for real.
    setSetting(QStringLiteral("Automation/Programs/Kestrawn"), QStringLiteral("/nonexistent/kestrawn"));
    app->m_lastNode = "testnode";
    app->m_lastSystem = "LC1";
    answer("GC2", 0);
    frame->SendMessage(WM_COMMAND, ID_SWITCH_PROJECT);
    // back() on an empty vector is undefined, so this must stop the test first. Only the last box
    // is compared, since others may come before it.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), Resources::format(IDS_SWITCH_NOT_HANDED_OVER, CString("GC2")));
    EXPECT_NE(app->m_pMainWnd, nullptr);
    EXPECT_EQ(app->GetSampleRunDocument(), run);
    EXPECT_EQ(app->m_lastSystem, CString("LC1"));
    // The setting sits in a file that outlasts the application object, so the bad path is replaced
    // before the test ends.
    setSetting(QStringLiteral("Automation/Programs/Kestrawn"), QString());
}

} // namespace
