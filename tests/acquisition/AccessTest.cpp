// Only those entitled reach the server and command it: another Unix user cannot open the local socket, a TCP
// peer proves itself on its own nonce and commands nothing privileged, runs act for a user the laboratory
// database knows and are audited with that user, and a flood of silent peers leaves a client served.
#include "AcqServerProcess.h"
#include "LoggedOnUser.h"

#include <QCborArray>
#include <QDir>
#include <QTcpSocket>
#include <QtEndian>
#include <base/data/Environment.h>
#include <base/data/ProjectBase.h>
#include <base/data/SessionTicket.h>
#include <base/data/SqlCursor.h>
#include <base/data/SystemInfo.h>
#include <base/data/User.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/acquisition/AcqCodec.h>
#include <model/data/acquisition/AcqFrame.h>
#include <model/data/acquisition/AcqProof.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <tests/base-data/TestDatabase.h>
#include <tests/support/TestEnvironment.h>
#include <unistd.h>

namespace {

// The bound is 204800 KiB, that is 200 MiB; expectMemoryBounded wants the peak strictly below it.
constexpr qint64 kMaxServerMemoryKiB = 200 * 1024;

// A peer speaking the protocol by hand over TCP.
class TcpPeer
{
public:
    // `from` picks the loopback address the peer comes from: the server limits connections per address.
    bool Connect(quint16 port, const QString& from = QString())
    {
        // Binding comes before connecting, because the source address of a TCP connection is fixed
        // when it is opened.
        if (!from.isEmpty() && !m_socket.bind(QHostAddress(from)))
            return false;
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        QCborMap greeting;
        // The server speaks first: its greeting carries the challenge under "r". False therefore
        // also means that the server took the connection and closed it, or stayed silent, without
        // greeting, which is how a test sees that no place was free.
        return m_socket.waitForConnected(10000) && next(greeting) &&
               AcqProof::Decode(greeting.value(QStringLiteral("r")).toMap(), challenge);
    }

    // Sends one request and takes the next message as its answer without comparing ids, which
    // holds as long as a single request is outstanding. An answer without "rc" gives -1; no
    // answer, or one that cannot be read, gives ACQ_CONNECTION_LOST.
    int Call(const QString& op, const QCborMap& args = {})
    {
        m_socket.write(AcqFrame::Encode(AcqFrame::Request(++m_id, op, args)));
        QCborMap answer;
        return next(answer) ? int(answer.value(QStringLiteral("rc")).toInteger(-1)) : ACQ_CONNECTION_LOST;
    }

    // The proof is a parameter so that a test can offer one made on another connection; the user
    // named is chem in either case.
    int Hello(const QByteArray& proof)
    {
        QCborMap args;
        args.insert(QStringLiteral("user"), QStringLiteral("chem"));
        args.insert(QStringLiteral("proof"), proof);
        return Call(QStringLiteral("Hello"), args);
    }

    // Derives the key from this computer's credential and the challenge, then proves knowledge of
    // it on the nonce. Connect must have succeeded before, as it fills the challenge.
    QByteArray Proof() const
    {
        QByteArray key;
        EXPECT_EQ(AcqProof::Key(Environment::InstrumentServerCredential(), challenge, key), 0);
        return AcqProof::Proof(key, challenge.nonce);
    }

    // Sends bytes as they are and looks for no answer, so a test can send a false length or a pile
    // of requests. The result of the wait is ignored: the server may close the connection while
    // the bytes are still going out.
    void Write(const QByteArray& bytes)
    {
        m_socket.write(bytes);
        m_socket.waitForBytesWritten(10000);
    }
    bool IsOpen() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    // Generous: a server under the sanitizers on a loaded machine takes seconds to answer a flood.
    bool WaitForClose() { return !IsOpen() || m_socket.waitForDisconnected(60000); }

    // Public because tests compare the nonces of two connections and make proofs on a foreign one.
    AcqProof::Challenge challenge;

private:
    // Gives the next whole message. One read may bring part of a message or several, so bytes
    // gather in m_reader and what follows the message stays there for the next call.
    bool next(QCborMap& out)
    {
        for (;;) {
            const auto r = m_reader.Next(out);
            if (r == AcqFrame::Reader::Message)
                return true;
            // A reader result other than NeedMore means the bytes are no valid message, and
            // waiting would not mend that. The ten seconds count for each wait, not for the
            // message as a whole.
            if (r != AcqFrame::Reader::NeedMore || !m_socket.waitForReadyRead(10000))
                return false;
            m_reader.Append(m_socket.readAll());
        }
    }

    QTcpSocket m_socket;
    AcqFrame::Reader m_reader;
    quint32 m_id = 0;
};

// Each test gets its own SQLite database, chem logged on in this process, and a server process
// working on that database with one system, which the tests address as LC1. m_node is the
// privileged way in, used for what a TCP peer may not do, such as moving the server's clock.
class AcquisitionAccess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The database comes first: the logon needs it and the server is started on its folder.
        m_location = testdb::Fresh(testdb::Backend::SQLite);
        ASSERT_TRUE(m_user.LogOn(m_location, "chem", testdb::kChemistPassword));
        ASSERT_TRUE(m_server.Start(m_location.folder, QString(), true));
        m_node = m_server.Node();
        ASSERT_TRUE(m_server.MakeSystem(*m_node));
    }

    // A method of one four-minute injection, stored by chem.
    static void storeMethod(quint32& id)
    {
        // The id goes out through a parameter because ASSERT needs a void function; callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE so as not to go on with id 0.
        SampleSetMethod method;
        method.SetName(CString("Audited"));
        SampleSetLine line(SampleSetLine::kInjectSamples);
        line.sampleName = CString("Mix A");
        line.injVolume = 10.0f;
        line.runTime = 4.0f;
        method.lines = {line};
        ASSERT_EQ(method.Store(CString("chem"), CString()), 0);
        id = method.GetId();
    }

    // What the peers made the server hold at its peak.
    void expectMemoryBounded() const
    {
        // The peak is read rather than the present use, since memory taken during a flood may be
        // released by the time of the check. The test for more than 0 keeps a failed measurement
        // from passing as a small one.
        const qint64 peakKiB = m_server.PeakMemoryKiB();
        RecordProperty("serverPeakMemoryKiB", int(peakKiB));
        EXPECT_GT(peakKiB, 0);
        EXPECT_LT(peakKiB, kMaxServerMemoryKiB);
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // node's connection goes before the server process, and the process before the logon.
    SqlDatabaseLocation m_location;
    LoggedOnUser m_user;
    AcqServerProcess m_server;
    std::unique_ptr<ASUtil> m_node;
};

// A child process takes on another user's identity and tries to connect; its exit code brings back
// the verdict: 0 for refused, 1 for any other outcome of the connect, 2 if it could not change
// identity.
TEST_F(AcquisitionAccess, AnotherUnixUserCannotReachTheLocalSocket)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making another Unix user needs root";
    const char* const name = "kwacqtest";
    if (!::getpwnam(name)) {
        ASSERT_EQ(std::system("useradd --system --no-create-home --shell /usr/sbin/nologin kwacqtest"), 0);
    }
    // The account and the socket path are looked up before the fork, because getpwnam and the
    // conversion of the string may take locks or memory, which the child of a threaded process
    // must not do.
    const passwd* other = ::getpwnam(name);
    ASSERT_NE(other, nullptr);
    const QByteArray path = m_server.SocketPath().toLocal8Bit();
    const pid_t child = ::fork();
    // The groups are dropped first and the user id last: once setuid has given up root, the
    // process may no longer change its groups, and a group kept from root could open the path.
    if (child == 0) {
        // Only system calls from here: the child of a threaded process.
        if (::setgroups(0, nullptr) != 0 || ::setgid(other->pw_gid) != 0 || ::setuid(other->pw_uid) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The terminating zero is not copied; it comes from the braces above, which clear the
        // whole of sun_path.
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        // Only a refusal for lack of permission counts. A missing socket (ENOENT) or one without a
        // listener (ECONNREFUSED) also fails to connect, but proves nothing about access, and so
        // ends in 1.
        const bool refused = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
                             (errno == EACCES || errno == EPERM);
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code to read, so this is settled before WEXITSTATUS.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "another user's process reached the socket";
}

TEST_F(AcquisitionAccess, ATcpPeerProvesOnItsOwnNonceAndCommandsNothingPrivileged)
{
    TcpPeer first;
    ASSERT_TRUE(first.Connect(m_server.Port()));
    const QByteArray captured = first.Proof();
    ASSERT_EQ(first.Hello(captured), ACQ_OK);
    // The peer has proved itself by now, so the refusals concern the commands and not the
    // connection. The same map goes with all four operations.
    for (const char* op : {"Shutdown", "RemoveSystem", "InjectFault", "AdvanceClock"}) {
        SCOPED_TRACE(op);
        QCborMap args;
        args.insert(QStringLiteral("system"), QStringLiteral("LC1"));
        args.insert(QStringLiteral("fault"), 2);
        args.insert(QStringLiteral("ms"), 1000);
        EXPECT_EQ(first.Call(QString::fromLatin1(op), args), ACQ_ACCESS_DENIED);
    }
    // A denied command costs the peer only that command: the connection still answers an ordinary
    // one.
    EXPECT_EQ(first.Call(QStringLiteral("IsNodeInitialized")), ACQ_OK);

    // A proof seen on the wire is worth nothing on another connection: its nonce is another.
    TcpPeer replay;
    ASSERT_TRUE(replay.Connect(m_server.Port()));
    EXPECT_NE(replay.challenge.nonce, first.challenge.nonce);
    // The very bytes accepted from the first peer are refused here, and the server then closes the
    // connection itself.
    EXPECT_EQ(replay.Hello(captured), ACQ_ACCESS_DENIED);
    EXPECT_TRUE(replay.WaitForClose());
    EXPECT_TRUE(m_server.IsRunning());
}

TEST_F(AcquisitionAccess, RunsActForAVerifiedUserAndAreAudited)
{
    quint32 methodId = 0;
    ASSERT_NO_FATAL_FAILURE(storeMethod(methodId));
    SampleSetQueueEntry entry;
    entry.user = CString("admin"); // what the entry claims is not what counts
    entry.project = CString("DEMO");
    entry.methodId = methodId;
    entry.sampleSetName = CString("Audited run");

    ChromSys stranger;
    // Connecting under a foreign name succeeds; the user is examined only when a request acts,
    // here the append.
    ASSERT_EQ(stranger.Connect(CString(), CString("LC1"), CString("mallory"), CString("DEMO")), ACQ_OK);
    EXPECT_EQ(stranger.AppendEntry(entry), ACQ_USER_REFUSED) << "not the user this process logged on";

    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    ASSERT_EQ(client.AppendEntry(entry), ACQ_OK);
    // One minute of the method's four, so that the injection is still running when the stop
    // arrives.
    ASSERT_EQ(m_node->AdvanceClock(60000), ACQ_OK);
    ASSERT_EQ(client.StopInjecting(kStopNow, 0, 0, CString()), ACQ_OK);

    SampleSetDB set;
    // The entry claimed admin, yet the stored set must name chem, the user proved on the
    // connection.
    ASSERT_EQ(set.Fetch(CString("Audited run")), 0);
    EXPECT_EQ(set.acquiredBy, CString("chem"));
    SqlCursor cursor;
    // Reads each record with an action from 90 up and compares the whole list, so a further
    // record, such as one for the refused append, would fail the test too.
    ASSERT_EQ(
        cursor.Execute(QStringLiteral("SELECT ACTION, USR FROM AUDITTRAIL WHERE ACTION >= 90 ORDER BY ID")),
        0);
    std::vector<std::pair<int, QString>> trail;
    while (cursor.Fetch() == 0)
        trail.emplace_back(int(cursor.Int(0)), cursor.Text(1).trimmed());
    const std::vector<std::pair<int, QString>> expected = {{90, QStringLiteral("chem")},
                                                           {93, QStringLiteral("chem")}};
    EXPECT_EQ(trail, expected);
}

TEST_F(AcquisitionAccess, AnActingUserIsProvedByTheTicketOfALogOnAndMustBeAllowedIntoTheProject)
{
    SessionTicket ticket;
    ASSERT_EQ(SessionTicket::ForCurrentUser(CString("chem"), ticket), 0);
    // The project is created by admin and not granted to chem, which makes it differ from NOSUCH
    // below: it exists but is closed to this user.
    ASSERT_EQ(
        ProjectBase::Create(*m_user.Context().Shared(), CString("OTHER"), {}, CString(), CString("admin")),
        0);
    TcpPeer elsewhere; // a proof made on another connection's nonce
    ASSERT_TRUE(elsewhere.Connect(m_server.Port()));
    struct Case
    {
        const char* what;
        const char* user;
        const char* project;
        bool withTicket;
        bool ownNonce;
        int expected;
    };
    // ACQ_NOT_RUNNING is the good outcome: Resume got past the checks of user and project and
    // merely found nothing to resume. The third row sends chem's ticket under the name admin, as
    // there is only one ticket in this test.
    const Case cases[] = {
        {"the user's own proof", "chem", "DEMO", true, true, ACQ_NOT_RUNNING},
        {"no ticket", "chem", "DEMO", false, true, ACQ_USER_REFUSED},
        {"another user's ticket", "admin", "DEMO", true, true, ACQ_USER_REFUSED},
        {"a proof replayed from another connection", "chem", "DEMO", true, false, ACQ_USER_REFUSED},
        {"a project not granted to the user", "chem", "OTHER", true, true, ACQ_USER_REFUSED},
        {"a project that does not exist", "chem", "NOSUCH", true, true, ACQ_NO_PROJECT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new connection for each case, since the nonce belongs to the connection and an earlier
        // Attach must not colour the next case.
        TcpPeer peer;
        ASSERT_TRUE(peer.Connect(m_server.Port()));
        ASSERT_EQ(peer.Hello(peer.Proof()), ACQ_OK);
        QCborMap args;
        args.insert(QStringLiteral("system"), QStringLiteral("LC1"));
        args.insert(QStringLiteral("user"), QString::fromLatin1(c.user));
        args.insert(QStringLiteral("project"), QString::fromLatin1(c.project));
        if (c.withTicket) {
            args.insert(QStringLiteral("ticket"), ticket.id);
            // In the fourth case ownNonce is false: the ticket is genuine, but the proof is made
            // on the nonce of elsewhere and so does not fit this peer's connection.
            args.insert(QStringLiteral("userProof"),
                        ticket.Proof(c.ownNonce ? peer.challenge.nonce : elsewhere.challenge.nonce));
        }
        // Attach succeeds in all six cases, even with a wrong proof or an unknown project; the
        // verdict falls at the acting request that follows.
        ASSERT_EQ(peer.Call(QStringLiteral("Attach"), args), ACQ_OK);
        EXPECT_EQ(peer.Call(QStringLiteral("Resume")), c.expected);
    }

    // Each acting request proves its user again: a user disabled meanwhile acts no more.
    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    EXPECT_EQ(client.ResumeCurrentSampleSetMethod(), ACQ_NOT_RUNNING);
    ASSERT_EQ(User::SetDisabled(*m_user.Context().Shared(), CString("chem"), true), 0);
    EXPECT_EQ(client.ResumeCurrentSampleSetMethod(), ACQ_USER_REFUSED);
}

TEST_F(AcquisitionAccess, AnActingRequestWhileTheDatabaseIsUnreachableSaysSo)
{
    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    // Renaming the folder takes the database away from the running server without stopping it.
    const QString moved = m_location.folder + QStringLiteral(".away");
    ASSERT_TRUE(QDir().rename(m_location.folder, moved));
    // The answer is kept and judged only once the folder is back, so the database is away for no
    // longer than this one request.
    const int whileAway = client.ResumeCurrentSampleSetMethod();
    ASSERT_TRUE(QDir().rename(moved, m_location.folder));
    EXPECT_EQ(whileAway, ACQ_DATABASE_UNREACHABLE) << "not a refusal of the user";
    // The same client is accepted again without reconnecting, so the failure left no lasting mark
    // on its session.
    EXPECT_EQ(client.ResumeCurrentSampleSetMethod(), ACQ_NOT_RUNNING);
}

TEST_F(AcquisitionAccess, FloodsOfUnprovedPeersLeaveAWellBehavedClientServed)
{
    // Forty peers that say nothing: one address may hold 32 connections, the rest are closed as they come.
    std::vector<std::unique_ptr<TcpPeer>> silent;
    for (int k = 0; k < 40; ++k) {
        silent.push_back(std::make_unique<TcpPeer>());
        // The result is ignored on purpose: with 32 places for one address, at least eight of the
        // forty are expected to fail. Those have noticed the close while waiting for the greeting,
        // which is why IsOpen can count the others below.
        silent.back()->Connect(m_server.Port());
    }
    const auto open = std::count_if(silent.begin(), silent.end(), [](const auto& p) { return p->IsOpen(); });
    EXPECT_LE(open, 32);
    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    silent.clear();

    // Peers announcing 16 MiB before their proof are cut off at the length. They come from another address:
    // the silent peers' places are freed only as the server notices them gone.
    QByteArray huge(4, Qt::Uninitialized);
    // A message starts with its length in four bytes, the highest first: 16 MiB is 16777216, sent
    // as 01 00 00 00. Only 64 KiB follow, so a server that waited for the announced rest would not
    // close the connection, and WaitForClose would fail.
    qToBigEndian(quint32(16 * 1024 * 1024), huge.data());
    huge.append(QByteArray(64 * 1024, 'x'));
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        TcpPeer greedy;
        ASSERT_TRUE(greedy.Connect(m_server.Port(), QStringLiteral("127.0.0.2")));
        greedy.Write(huge);
        EXPECT_TRUE(greedy.WaitForClose());
    }
    // The client connected during the flood must still be served after it. GetStatus hands over an
    // object the caller deletes; s starts as null, so the delete is harmless if none came.
    SystemStatus* s = nullptr;
    EXPECT_EQ(client.GetStatus(&s), ACQ_OK);
    delete s;
    expectMemoryBounded();
}

TEST_F(AcquisitionAccess, AClientThatLeavesItsAnswersUnreadIsDropped)
{
    TcpPeer hoarder;
    ASSERT_TRUE(hoarder.Connect(m_server.Port()));
    ASSERT_EQ(hoarder.Hello(hoarder.Proof()), ACQ_OK);
    QByteArray requests;
    // The ids run from 100 to 40099, which makes 40000 requests whose answers the server would
    // have to hold for a peer that does not take them. Hello used id 1, so none is repeated.
    for (quint32 id = 100; id < 40100; ++id)
        requests += AcqFrame::Encode(AcqFrame::Request(id, QStringLiteral("GetConfig"), {}));
    hoarder.Write(requests); // and never reads
    EXPECT_TRUE(hoarder.WaitForClose());
    ChromSys client;
    EXPECT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    expectMemoryBounded();
}

// The arguments of each change of the bus or of a system's configuration, as a client sends them.
std::vector<std::pair<QString, QCborMap>> busChanges()
{
    // The instrument goes out encoded as the codec writes it, so these hand-made requests carry
    // the same form as a real client's.
    const auto instrument = [](int type, int address, const char* identifier) {
        InstConfig c;
        c.type = type;
        c.address = address;
        c.identifier = CString(identifier);
        return AcqCodec::Encode(c);
    };
    ChromSysConfig lc2{CString("LC2"), CString()};
    // The identifier alone refers to an instrument already on the bus, which the test puts there
    // beforehand.
    InstConfig x;
    x.identifier = CString("LC2-20");
    lc2.instruments.push_back(x);
    const auto map = [](std::initializer_list<std::pair<const char*, QCborValue>> items) {
        QCborMap m;
        for (const auto& [key, value] : items)
            m.insert(QString::fromLatin1(key), value);
        return m;
    };
    // The order of this list is relied on: the audit check of the test below expects one record
    // for each change in the same sequence. The changes also need what that test prepares: the
    // instrument Y-22 to remove, the system LC2, and an instrument at address 23 whose value is
    // set. Address 21 has to be free.
    return {{QStringLiteral("AddInstrument"), map({{"instrument", instrument(4, 21, "X-21")}})},
            {QStringLiteral("RemoveInstrument"), map({{"identifier", QStringLiteral("Y-22")}})},
            {QStringLiteral("SaveSystem"), map({{"config", AcqCodec::Encode(lc2)}})},
            {QStringLiteral("BringSystemOnLine"), map({{"system", QStringLiteral("LC2")}, {"start", true}})},
            {QStringLiteral("SetInstrumentValue"),
             map({{"address", 23}, {"name", QStringLiteral("lamp")}, {"value", 1.0}})},
            {QStringLiteral("SetupInstruments"), map({{"setups", QCborArray()}})},
            {QStringLiteral("SetDefaults"), map({{"defaults", AcqCodec::Encode(ChromSysDefault())}})}};
}

TEST_F(AcquisitionAccess, BusChangesAreMadeOnlyForAUserEntitledToConfigureSystemsAndAreAudited)
{
    // An offline system and two instruments to change, put there by the server's own Unix account.
    InstConfig lc2Detector, spare, panel;
    lc2Detector.type = 4;
    lc2Detector.address = 20;
    lc2Detector.identifier = CString("LC2-20");
    spare = lc2Detector;
    spare.address = 22;
    spare.identifier = CString("Y-22");
    panel.type = 100;
    panel.model = CString("K6244");
    panel.address = 23;
    panel.identifier = CString("Panel-23");
    for (const InstConfig& c : {lc2Detector, spare, panel})
        ASSERT_EQ(m_node->AddInstrument(c), ACQ_OK);
    ChromSysConfig lc2{CString("LC2"), CString()};
    lc2.instruments.push_back(lc2Detector);
    // SaveSystem differs from the other calls here: 0 means that it failed and any other value
    // that the system was saved.
    ASSERT_NE(m_node->SaveSystem(lc2, SystemInfo()), 0);

    // Declared outside the loop because the cursor at the end reads through this user's
    // connection.
    LoggedOnUser admin;
    struct Case
    {
        const char* what;
        const char* user; // whose ticket the peer carries; none when null
        int expected;
    };
    // The refused cases come first and the permitted one last. Had a refused change been carried
    // out all the same, the last case would no longer find the bus as prepared, for example Y-22
    // for removal.
    const Case cases[] = {{"the node proof alone", nullptr, ACQ_USER_REFUSED},
                          {"a user without the right", "chem", ACQ_USER_REFUSED},
                          {"a user with the right", "admin", ACQ_OK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.user && QByteArray(c.user) == "admin") {
            ASSERT_TRUE(admin.LogOn(m_location, "admin", testdb::kAdminPassword));
        }
        TcpPeer peer;
        ASSERT_TRUE(peer.Connect(m_server.Port()));
        ASSERT_EQ(peer.Hello(peer.Proof()), ACQ_OK);
        // Stays empty in the first case, so that neither Attach nor the changes name a user and
        // only the node proof speaks for the peer.
        QCborMap user;
        if (c.user) {
            SessionTicket ticket;
            ASSERT_EQ(SessionTicket::ForCurrentUser(CString(c.user), ticket), 0);
            user.insert(QStringLiteral("user"), QString::fromLatin1(c.user));
            user.insert(QStringLiteral("ticket"), ticket.id);
            user.insert(QStringLiteral("userProof"), ticket.Proof(peer.challenge.nonce));
        }
        QCborMap attach = user;
        attach.insert(QStringLiteral("system"), QStringLiteral("LC1"));
        attach.insert(QStringLiteral("project"), QStringLiteral("DEMO"));
        ASSERT_EQ(peer.Call(QStringLiteral("Attach"), attach), ACQ_OK);
        // The list is built anew for each case and args is a copy, so adding the user to it does
        // not reach the other cases.
        for (auto [op, args] : busChanges()) {
            SCOPED_TRACE(op.toStdString());
            // The user, ticket and proof go with each change as well as with Attach. One proof
            // serves them all, as the nonce stays the same for the life of the connection.
            for (auto it = user.constBegin(); it != user.constEnd(); ++it)
                args.insert(it.key(), it.value());
            EXPECT_EQ(peer.Call(op, args), c.expected);
        }
    }
    // Only records under admin are read, so changes made by the preparation under another name do
    // not disturb the count.
    SqlCursor cursor(false, admin.Context().Shared());
    ASSERT_EQ(cursor.Execute(QStringLiteral("SELECT ACTION, USR FROM AUDITTRAIL WHERE ACTION BETWEEN 100 AND "
                                            "106 AND USR = 'admin' ORDER BY ID")),
              0);
    std::vector<int> actions;
    while (cursor.Fetch() == 0)
        actions.push_back(int(cursor.Int(0)));
    // One action for each of the seven changes, in the order sent. The numbers do not simply rise:
    // the fifth change, SetInstrumentValue, is recorded as 106, and the two after it as 104 and
    // 105.
    EXPECT_EQ(actions, (std::vector<int>{100, 101, 102, 103, 106, 104, 105}));
}

TEST_F(AcquisitionAccess, AQueuedSetSurvivesANewConfigurationOfItsSystem)
{
    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    SampleSetQueueEntry waiting;
    waiting.project = CString("DEMO");
    waiting.methodId = 1;
    waiting.sampleSetName = CString("Waiting");
    waiting.dormant = true;
    ASSERT_EQ(client.AppendEntry(waiting), ACQ_OK);
    ChromSysConfig config;
    // The configuration is read and saved back unchanged. Saving alone is what puts the queue at
    // risk, whatever the content.
    ASSERT_EQ(m_node->GetSystemConfiguration(CString("LC1"), config, true), ACQ_OK);
    ASSERT_NE(m_node->SaveSystem(config, SystemInfo()), 0);
    SampleSetQueueEntries queue;
    SampleSetQueueEntry* current = nullptr;
    // Read through the client that queued the set, so its connection must have outlived the new
    // configuration as well. The current entry, if there is one, belongs to the caller.
    ASSERT_EQ(client.ReadQueue(queue, &current), ACQ_OK);
    delete current;
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.front().sampleSetName, CString("Waiting"));
}

TEST_F(AcquisitionAccess, IdentifiersAndCountsOnTheBusHaveLimits)
{
    const auto instrument = [](int address, const QString& identifier, const QString& name = QString()) {
        InstConfig c;
        c.type = 4;
        c.address = address;
        c.identifier = CString(identifier);
        c.name = CString(name);
        return c;
    };
    // Two separate limits: an identifier of 256 characters is too long, and so is a name of 921600
    // characters beside a short identifier.
    EXPECT_EQ(m_node->AddInstrument(instrument(30, QString(256, u'i'))), ACQ_BAD_ARGUMENT);
    EXPECT_EQ(m_node->AddInstrument(instrument(30, QStringLiteral("big"), QString(900 * 1024, u'n'))),
              ACQ_BAD_ARGUMENT);
    NodeConfig bus;
    ASSERT_EQ(m_node->GetConfig(bus), ACQ_OK);
    int address = 100;
    // Counts on from what is already on the bus up to 64. With two instruments there, 62 are added
    // at addresses 100 to 161.
    for (std::size_t k = bus.instruments.size(); k < 64; ++k, ++address)
        ASSERT_EQ(m_node->AddInstrument(instrument(address, QStringLiteral("D-%1").arg(address))), ACQ_OK);
    // The address has moved one past the last one used, and the identifier with it, so the refusal
    // is due to the count and not to a duplicate.
    EXPECT_EQ(m_node->AddInstrument(instrument(address, QStringLiteral("D-%1").arg(address))),
              ACQ_BAD_ARGUMENT)
        << "one instrument too many";

    // Here 0 is the refusal, for a name of 65 characters.
    EXPECT_EQ(m_node->SaveSystem(ChromSysConfig{CString(QString(65, u's')), CString()}, SystemInfo()), 0);
    // LC1 from the fixture is the first system; S1 to S31 bring the number to 32, so S32 would be
    // the 33rd.
    for (int k = 1; k < 32; ++k)
        ASSERT_NE(m_node->SaveSystem(ChromSysConfig{CString(QStringLiteral("S%1").arg(k)), CString()},
                                     SystemInfo()),
                  0);
    EXPECT_EQ(m_node->SaveSystem(ChromSysConfig{CString("S32"), CString()}, SystemInfo()), 0)
        << "one system too many";
}

TEST_F(AcquisitionAccess, QueueEditsAndTheSetsAStopClearsAreAudited)
{
    quint32 methodId = 0;
    ASSERT_NO_FATAL_FAILURE(storeMethod(methodId));
    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    // The first set starts at once and leaves the queue, so ReadQueue gives the other three:
    // queue[0] is Edited, queue[1] Removed and queue[2] Cleared.
    for (const char* name : {"Running", "Edited", "Removed", "Cleared"}) {
        SampleSetQueueEntry entry;
        entry.project = CString("DEMO");
        entry.methodId = methodId;
        entry.sampleSetName = CString(name);
        ASSERT_EQ(client.AppendEntry(entry), ACQ_OK);
    }
    SampleSetQueueEntries queue;
    SampleSetQueueEntry* current = nullptr;
    ASSERT_EQ(client.ReadQueue(queue, &current), ACQ_OK);
    delete current;
    ASSERT_EQ(queue.size(), 3u);
    ASSERT_EQ(client.SetEntryWaitForUser(queue[0].id, true), ACQ_OK);
    ASSERT_EQ(client.RemoveEntry(queue[1].id), ACQ_OK);
    ASSERT_EQ(client.StopInjecting(kStopNow, 0, 1, CString()), ACQ_OK);

    SqlCursor cursor;
    ASSERT_EQ(cursor.Execute(QStringLiteral(
                  "SELECT ACTION, USR, TEXT2 FROM AUDITTRAIL WHERE ACTION BETWEEN 107 AND 109 ORDER BY ID")),
              0);
    std::vector<std::tuple<int, QString, QString>> trail;
    while (cursor.Fetch() == 0)
        trail.emplace_back(int(cursor.Int(0)), cursor.Text(1).trimmed(), cursor.Text(2));
    // The stop leaves one record that names the sets it cleared, in queue order. Running is not
    // among them, as it was no longer waiting, nor is Removed, which had already been taken out.
    const std::vector<std::tuple<int, QString, QString>> expected = {
        {108, QStringLiteral("chem"), QStringLiteral("Edited")},
        {107, QStringLiteral("chem"), QStringLiteral("Removed")},
        {109, QStringLiteral("chem"), QStringLiteral("Edited, Cleared")}};
    EXPECT_EQ(trail, expected);
}

// A set of another project is queued, edited or removed only for a user allowed into that project: the
// session's own project does not stand in for it.
TEST_F(AcquisitionAccess, ActsOnASetOfAnotherProjectNeedTheUserAllowedIntoIt)
{
    SqlConnection& shared = *m_user.Context().Shared();
    ASSERT_EQ(ProjectBase::Create(shared, CString("OTHER"), {}, CString(), CString("admin")), 0);
    SampleSetQueueEntry other;
    other.project = CString("OTHER");
    other.methodId = 4000000; // a dormant entry never reads its method
    other.sampleSetName = CString("Other's set");
    other.dormant = true;
    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    // chem is entitled in DEMO, the project of this session, but the entry names OTHER, and that
    // is the project that counts.
    EXPECT_EQ(client.AppendEntry(other), ACQ_USER_REFUSED);

    // The right is granted just long enough to queue the set and then withdrawn, so that there is
    // a set in the queue which its own sender may no longer touch.
    ASSERT_EQ(User::GrantProject(shared, CString("chem"), CString("OTHER")), 0);
    ASSERT_EQ(client.AppendEntry(other), ACQ_OK);
    SqlCursor revoke(false, &shared);
    ASSERT_EQ(revoke.Execute(QStringLiteral("DELETE FROM USERPROJECTS")), 0);
    // Without the commit the server, a process with its own connection, would not see the
    // withdrawal.
    ASSERT_EQ(shared.Commit(), 0);

    const struct
    {
        const char* act;
        // A function, so that each request is sent inside the loop, under the trace that names it,
        // and not while the table is built.
        std::function<int()> send;
    } acts[] = {
        {"woken up", [&] { return client.SetEntryDormant(other.id, false); }},
        {"renamed", [&] { return client.SetEntrySampleSetName(other.id, CString("Mine now")); }},
        {"moved", [&] { return client.MoveEntry(other.id, 1); }},
        {"removed", [&] { return client.RemoveEntry(other.id); }},
    };
    for (const auto& a : acts) {
        SCOPED_TRACE(a.act);
        EXPECT_EQ(a.send(), ACQ_USER_REFUSED);
    }
    SampleSetQueueEntries queue;
    SampleSetQueueEntry* current = nullptr;
    ASSERT_EQ(client.ReadQueue(queue, &current), ACQ_OK);
    delete current;
    // The refused requests must also have had no effect: the set is still there, under its old
    // name and still dormant.
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].sampleSetName, CString("Other's set"));
    EXPECT_TRUE(queue[0].dormant);
}

TEST_F(AcquisitionAccess, IdleConnectionsMakeRoomAndTheServersOwnAccountAlwaysFindsAPlace)
{
    // Eight laboratory computers hold every place the server has, proved and idle.
    std::vector<std::unique_ptr<TcpPeer>> crowd;
    for (int computer = 2; computer <= 9; ++computer) {
        for (int k = 0; k < 32; ++k) {
            crowd.push_back(std::make_unique<TcpPeer>());
            ASSERT_TRUE(crowd.back()->Connect(m_server.Port(), QStringLiteral("127.0.0.%1").arg(computer)));
            ASSERT_EQ(crowd.back()->Hello(crowd.back()->Proof()), ACQ_OK);
        }
    }
    TcpPeer early;
    // The address is a new one, so the limit for each address cannot be the reason; the server as
    // a whole is full.
    EXPECT_FALSE(early.Connect(m_server.Port(), QStringLiteral("127.0.0.10"))) << "no place is free yet";
    std::unique_ptr<ASUtil> own = m_server.Node();
    bool ready = false;
    ASSERT_EQ(own->IsNodeInitialized(ready), ACQ_OK) << "the server's own account finds a place";

    // Moves the server's clock on by 61 seconds without waiting. The crowd has sent nothing since
    // its Hello, and this idle time is what lets the server give up one of its places for the peer
    // that follows.
    ASSERT_EQ(own->AdvanceClock(61000), ACQ_OK);
    TcpPeer late;
    ASSERT_TRUE(late.Connect(m_server.Port(), QStringLiteral("127.0.0.10")))
        << "an idle connection made room";
    // The place is a full one: the newcomer can prove itself and have a request answered.
    EXPECT_EQ(late.Hello(late.Proof()), ACQ_OK);
    EXPECT_EQ(late.Call(QStringLiteral("IsNodeInitialized")), ACQ_OK);
}

// Does without the fixture, because this server has to start under other conditions: with its
// credential setting replaced and in a folder where no database was made.
TEST(AcquisitionTcp, StaysClosedWithoutACredentialOfTheComputersOwn)
{
    Password::SetHashLimits(Password::HashLimits::Minimum);
    ASSERT_TRUE(Environment::SetMachineValue(QStringLiteral("InstrumentServer/Credential"), QString()));
    AcqServerProcess server;
    // An address and a port are asked for outright, so TCP does not stay closed merely for want of
    // being requested.
    server.SetOptions({QStringLiteral("--address"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                       QStringLiteral("0")});
    ASSERT_TRUE(server.Start(kwtest::newScratchFolder(QStringLiteral("nodb")), QString()));
    // The log has to give the reason for the closed port, and it is printed in full if the
    // sentence is not found.
    EXPECT_TRUE(server.Log().contains("TCP stays closed")) << server.Log().toStdString();
    std::unique_ptr<ASUtil> node = server.Node();
    bool ready = false;
    EXPECT_EQ(node->IsNodeInitialized(ready), ACQ_OK) << "the local socket serves all the same";
}

} // namespace
