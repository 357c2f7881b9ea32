// Two processes on a private session bus: one serves run-samples objects under table names, the other
// connects by name and drives them.
#include "IdleRunSamples.h"
#include "PeerProcess.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFile>
#include <framework/ui/automation/AutomationServer.h>
#include <framework/ui/automation/DispatchAdaptor.h>
#include <framework/ui/automation/DispatchValues.h>
#include <framework/ui/automation/IInsEdit.h>
#include <framework/ui/automation/IKestrawn.h>
#include <framework/ui/automation/RunSamplesAutomation.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/automation/SinkAutomation.h>
#include <gtest/gtest.h>
#include <tests/support/TestEnvironment.h>

using namespace automation;
using kwtest::PeerProcess;
using kwtest::waitUntil;

namespace {

// Names of this run never meet those of another run on the same bus.
const bool kOwnRoot = [] {
    qputenv("KW_AUTOMATION_BUS_ROOT", "org.kestrawn.t" + QByteArray::number(::getpid()));
    return true;
}();

class RunningObjectTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected()) {
            if (kwtest::servicesRequired()) {
                FAIL() << "no session bus";
            }
            GTEST_SKIP() << "no session bus";
        }
        kwtest::setSetting(QStringLiteral("Timeouts/AutomationMs"), 10000);
        // A name nobody serves must fail to start, not start the workstation the build put beside us.
        kwtest::setSetting(QStringLiteral("Automation/Programs/Kestrawn"), kwtest::missingProgram());
        AutomationServer::Instance().SetIdentity("TestClient", "srv", "analyst", false);
        RunningObjectTable::SetMessageReporter([this](std::uint32_t id) { reported.push_back(id); });
    }
    void TearDown() override { RunningObjectTable::SetMessageReporter({}); }

    std::vector<std::uint32_t> reported;
};

class RecordingProgress final : public ProgressAutomation
{
public:
    void SetText(const CString& text) override { texts.push_back(text); }
    std::vector<CString> texts;
};

class RecordingStart final : public ConnectProgress
{
public:
    void Starting(const CString& program) override { programs.push_back(program); }
    std::vector<CString> programs;
};

// A run-samples object served by this process, for clients in the peer.
using LocalRunSamples = kwtest::IdleRunSamples;

// Waits until the process owning `service` has left the bus.
bool waitForVanish(const QString& service)
{
    QDBusServiceWatcher watcher(service, QDBusConnection::sessionBus(),
                                QDBusServiceWatcher::WatchForUnregistration);
    return waitUntil(
        [&] { return !QDBusConnection::sessionBus().interface()->isServiceRegistered(service).value(); });
}

TEST_F(RunningObjectTableTest, ClientDrivesTheRunSamplesObjectOfAnotherProgram)
{
    PeerProcess server({"server", "Kestrawn:LC1", "srv", "analyst", "yes,no,wait"});
    ASSERT_EQ(server.nextLine(), "ready");
    EXPECT_EQ(RunningObjectTable::IsRunning("Kestrawn:LC1", "", "", ""), 1);

    // The alias reaches the same object.
    DispatchConnection connection;
    ASSERT_EQ(RunningObjectTable::Connect("Drummelin:LC1", "node1", "Project", "analyst", "", 1, connection,
                                          nullptr, 7426),
              Ok);
    IKestrawn other;
    other.AttachDispatch(std::move(connection));

    EXPECT_FALSE(other.IsReady());
    other.SelectSystem("node1", "LC1");
    EXPECT_EQ(other.LastStatus(), Ok);
    EXPECT_TRUE(other.IsReady());
    // By number as well as by name; a property's number reads without arguments and writes with one.
    EXPECT_EQ(other.Invoke(1009, {}), QVariantList{true});
    other.SetVisible(true);
    EXPECT_TRUE(other.GetVisible());
    other.Invoke(1, {false});
    EXPECT_EQ(other.Invoke(1, {}), QVariantList{false});

    // The server asks a modal question before taking the ids; the hook says yes, so the reply comes
    // after the question is answered and the ids come back unchanged.
    const IdList ids{0, 1, 4294967295u, 7, 7, 123456789};
    other.ReviewData(20, ids);
    EXPECT_EQ(other.LastStatus(), Ok);
    IdList back;
    EXPECT_EQ(other.GetIds(back, 20), 6);
    EXPECT_EQ(back, ids);
    // The hook says no: nothing changes.
    other.ReviewData(20, IdList{5});
    EXPECT_EQ(other.GetIds(back, 20), 6);
    EXPECT_EQ(back, ids);

    // The server calls the client's progress object back while the client waits for its answer.
    RecordingProgress progress;
    EXPECT_EQ(other.WantProgress(progress.Export()), 4242);
    EXPECT_EQ(progress.texts, std::vector<CString>{"Connecting to LC1"});

    // Arguments that do not fit the member are refused, not guessed.
    other.Invoke(1004, {42});
    EXPECT_EQ(other.LastStatus(), TypeMismatch);
    other.Invoke(1234, {});
    EXPECT_EQ(other.LastStatus(), MemberNotFound);

    EXPECT_EQ(RunningObjectTable::CountAppsRunning("srv", "analyst", false, false), 2);
    EXPECT_EQ(RunningObjectTable::CountAppsRunning("SRV", "analyst", true, false), 1);
    EXPECT_EQ(RunningObjectTable::CountAppsRunning("srv", "someone else", false, false), 0);
    EXPECT_EQ(RunningObjectTable::CountAppsRunning("other server", "analyst", false, false), 0);
    std::vector<CString> locked;
    EXPECT_EQ(RunningObjectTable::LockAppsRunning("srv", "analyst", 1, locked), 1);
    EXPECT_EQ(locked, std::vector<CString>{"TestPeer"});

    // A question nobody answers: the call ends at the time-out instead of hanging.
    kwtest::setSetting(QStringLiteral("Timeouts/AutomationMs"), 300);
    other.ReviewData(20, IdList{9});
    EXPECT_EQ(other.LastStatus(), NoReply);
    kwtest::setSetting(QStringLiteral("Timeouts/AutomationMs"), 10000);

    // The server ends; later calls fail at once and cleanly.
    EXPECT_EQ(RunningObjectTable::ShutDownAppsRunning("srv", "analyst"), 1);
    ASSERT_TRUE(server.waitForExit());
    EXPECT_FALSE(other.IsReady());
    EXPECT_EQ(other.LastStatus(), ServerGone);
    EXPECT_EQ(RunningObjectTable::IsRunning("Kestrawn:LC1", "", "", ""), 0);
    EXPECT_TRUE(reported.empty());
}

TEST_F(RunningObjectTableTest, ConnectingToAnAbsentProgramFailsWithTheCallersMessage)
{
    RecordingStart start;
    DispatchConnection connection;
    // A known program that is not installed, and a name no program serves.
    EXPECT_EQ(RunningObjectTable::Connect("Venbrook:LC1", "", "", "", "", 1, connection, &start, 7426),
              StartFailed);
    EXPECT_EQ(RunningObjectTable::Connect("Nobody", "", "", "", "", 2, connection, &start, 7375),
              NameNotFound);
    EXPECT_EQ(RunningObjectTable::Connect("", "", "", "", "", 1, connection, &start, 7368), NameNotFound);
    EXPECT_TRUE(connection.IsNull());
    EXPECT_EQ(reported, (std::vector<std::uint32_t>{7426, 7375, 7368}));
    EXPECT_TRUE(start.programs.empty());

    // A driver without an object answers defaults and says why.
    IInsEdit editor;
    EXPECT_EQ(editor.EditMethod("Gradient"), 0);
    EXPECT_EQ(editor.LastStatus(), NotAttached);
}

TEST_F(RunningObjectTableTest, LeasesEndWithReleaseOrWhenTheClientLeaves)
{
    LocalRunSamples object;
    std::uint32_t cookie = 0;
    ASSERT_EQ(RunningObjectTable::Register("Kestrawn:LC2", "srv", "Project", "analyst", object, cookie), Ok);
    std::uint32_t second = 0;
    LocalRunSamples other;
    EXPECT_EQ(RunningObjectTable::Register("Kestrawn:LC2", "srv", "Project", "analyst", other, second),
              NameTaken);
    EXPECT_EQ(second, 0u);

    AutomationServer& server = AutomationServer::Instance();
    {
        PeerProcess client({"client", "Kestrawn:LC2"});
        ASSERT_TRUE(waitUntil([&] { return server.LeaseCount(object.Adaptor()) == 1; }));
        EXPECT_EQ(client.nextLine(), "ready");
        client.send("release");
        EXPECT_EQ(client.nextLine(), "released");
        EXPECT_TRUE(waitUntil([&] { return server.LeaseCount(object.Adaptor()) == 0; }));
    }
    {
        PeerProcess client({"client", "Drummelin:LC2"});
        ASSERT_TRUE(waitUntil([&] { return server.LeaseCount(object.Adaptor()) == 1; }));
        EXPECT_EQ(client.nextLine(), "ready");
        ASSERT_TRUE(client.finish());
        EXPECT_TRUE(waitUntil([&] { return server.LeaseCount(object.Adaptor()) == 0; }));
    }

    // A program reaches its own registered objects the same way.
    {
        DispatchConnection own;
        ASSERT_EQ(RunningObjectTable::Connect("Kestrawn:LC2", "", "", "", "", 1, own, nullptr, 7426), Ok);
        EXPECT_EQ(server.LeaseCount(object.Adaptor()), 1);
        IKestrawn self;
        self.AttachDispatch(std::move(own));
        EXPECT_TRUE(self.IsReady());
        self.ReleaseDispatch();
        EXPECT_TRUE(waitUntil([&] { return server.LeaseCount(object.Adaptor()) == 0; }));
    }

    RunningObjectTable::Revoke(cookie);
    EXPECT_EQ(cookie, 0u);
    EXPECT_EQ(RunningObjectTable::IsRunning("Kestrawn:LC2", "", "", ""), 0);
    PeerProcess late({"client", "Kestrawn:LC2"});
    EXPECT_EQ(late.nextLine(), "connect failed");
}

// Runs on a bus that lets every local user in (see CMakeLists.txt): the objects themselves must turn
// the other user away.
TEST_F(RunningObjectTableTest, AnotherUserIsTurnedAway)
{
    if (qEnvironmentVariable("KW_AUTOMATION_OPEN_BUS") != QLatin1String("1")) {
        GTEST_SKIP() << "needs the bus that admits every user";
    }
    if (::getuid() != 0) {
        GTEST_SKIP() << "needs root to run a process as another user";
    }
    LocalRunSamples object;
    std::uint32_t cookie = 0;
    ASSERT_EQ(RunningObjectTable::Register("Kestrawn:LC3", "srv", "Project", "analyst", object, cookie), Ok);
    PeerProcess intruder({"intruder", "Kestrawn:LC3", QString::fromStdString(object.Adaptor().Ref().service),
                          QString::fromStdString(object.Adaptor().Ref().path)});
    // The client side refuses to use a name another user owns; the server refuses the call itself.
    EXPECT_EQ(intruder.nextLine(), QByteArray("connect ") + QByteArray::number(StartFailed) + " call " +
                                       QByteArray::number(AccessDenied));
    EXPECT_EQ(AutomationServer::Instance().LeaseCount(object.Adaptor()), 0);
    RunningObjectTable::Revoke(cookie);
}

TEST_F(RunningObjectTableTest, ClassFactoryStartsOneInstancePerCaller)
{
    kwtest::setSetting(QStringLiteral("Automation/Programs/Merivane"), kwtest::peerExecutable());
    RecordingStart start;
    DispatchConnection first;
    DispatchConnection second;
    ASSERT_EQ(RunningObjectTable::Connect("InstrumentEditor", "srv", "Project", "analyst", "", 2, first,
                                          &start, 7375),
              Ok);
    ASSERT_EQ(RunningObjectTable::Connect("InstrumentEditor", "srv", "Project", "analyst", "", 2, second,
                                          &start, 7375),
              Ok);
    EXPECT_EQ(start.programs, (std::vector<CString>{"Merivane", "Merivane"}));
    EXPECT_NE(first.Ref().service, second.Ref().service);
    // Programs started for a caller end with it, so they are not counted unless asked for.
    EXPECT_EQ(RunningObjectTable::CountAppsRunning("srv", "analyst", true, false), 0);
    EXPECT_EQ(RunningObjectTable::CountAppsRunning("srv", "analyst", true, true), 2);

    const QString service = QString::fromStdString(first.Ref().service);
    IInsEdit editor;
    editor.AttachDispatch(std::move(first));
    EXPECT_EQ(editor.EditMethod("Gradient A"), 1);
    EXPECT_EQ(editor.EditMethodById(41), 42);
    editor.FakeModal(true);
    EXPECT_EQ(editor.LastStatus(), Ok);

    // The editor ends when its caller gives its lease back.
    editor.ReleaseDispatch();
    EXPECT_TRUE(waitForVanish(service));
    second.Release();
    EXPECT_TRUE(reported.empty());
}

TEST_F(RunningObjectTableTest, ASingleDocumentProgramStartedForAutomationEndsWhenItsClientLetsGo)
{
    const QString program =
        QDir(qEnvironmentVariable("KW_BINARY_DIR")).filePath(QStringLiteral("bin/kw-sdi-testprogram"));
    if (!QFile::exists(program)) {
        GTEST_SKIP() << "the window layer is not built";
    }
    kwtest::setSetting(QStringLiteral("Automation/Programs/Merivane"), program);
    DispatchConnection connection;
    ASSERT_EQ(RunningObjectTable::Connect("InstrumentEditor", "srv", "Project", "analyst", "", 2, connection,
                                          nullptr, 7375),
              Ok);
    const QString service = QString::fromStdString(connection.Ref().service);
    IInsEdit editor;
    editor.AttachDispatch(std::move(connection));
    EXPECT_EQ(editor.EditMethodById(41), 42);
    EXPECT_EQ(editor.LastStatus(), Ok);

    editor.ReleaseDispatch();
    EXPECT_TRUE(waitForVanish(service)) << "the program outlived its last lease";
    EXPECT_TRUE(reported.empty());
}

} // namespace
