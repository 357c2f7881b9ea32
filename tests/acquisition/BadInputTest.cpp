// Bad input never brings the server down: every case answers a clear code, and a fresh client is served
// afterwards.
#include "AcqServerProcess.h"

#include <QCborValue>
#include <QLocalSocket>
#include <QtEndian>
#include <base/data/Environment.h>
#include <gtest/gtest.h>
#include <model/data/acquisition/AcqFrame.h>
#include <model/data/acquisition/AcqProof.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <tests/support/TestEnvironment.h>

namespace {

// Reaches the server in two ways: m_node and ChromSys clients speak the protocol properly, while
// m_raw sends hand-made bytes. SetUp leaves m_raw greeted but unproven, so a test chooses with
// hello() whether to go past the proof.
class BadInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Password::SetHashLimits(Password::HashLimits::Minimum);
        ASSERT_TRUE(m_server.Start(kwtest::newScratchFolder(QStringLiteral("nodb")), QString()));
        m_node = m_server.Node();
        ASSERT_TRUE(m_server.MakeSystem(*m_node));
        ASSERT_TRUE(connectRaw());
    }

    // A raw connection, its greeting read.
    bool connectRaw()
    {
        // The old connection and its half-read bytes are dropped together; a kept reader would
        // parse them as the start of the new stream. The greeting also replaces m_challenge, so a
        // proof must be made after connecting.
        m_raw.abort();
        m_reader = {};
        m_raw.connectToServer(m_server.SocketPath());
        if (!m_raw.waitForConnected(10000))
            return false;
        QCborMap greeting;
        return next(greeting) && AcqProof::Decode(greeting.value(QStringLiteral("r")).toMap(), m_challenge);
    }

    bool next(QCborMap& out)
    {
        // Bytes already buffered are tried before waiting, because one read may hold several
        // messages or part of one. Any result but a message or a need for more ends the loop with
        // false.
        for (;;) {
            const auto r = m_reader.Next(out);
            if (r == AcqFrame::Reader::Message)
                return true;
            if (r != AcqFrame::Reader::NeedMore || !m_raw.waitForReadyRead(10000))
                return false;
            m_reader.Append(m_raw.readAll());
        }
    }

    // Sends raw bytes and reads one answer (a bounded wait for the server's reply).
    int answer(const QByteArray& bytes)
    {
        // A missing reply and a reply without a numeric "rc" both give -1.
        m_raw.write(bytes);
        QCborMap out;
        return next(out) ? int(out.value(QStringLiteral("rc")).toInteger(-1)) : -1;
    }

    int hello(const QByteArray& proof)
    {
        QCborMap args;
        args.insert(QStringLiteral("user"), QStringLiteral("chem"));
        args.insert(QStringLiteral("proof"), proof);
        return answer(AcqFrame::Encode(AcqFrame::Request(1, QStringLiteral("Hello"), args)));
    }

    QByteArray rightProof() const
    {
        // Built from the latest greeting's challenge and nonce, so it fits the connection that
        // connectRaw opened last.
        QByteArray key;
        EXPECT_EQ(AcqProof::Key(Environment::InstrumentServerCredential(), m_challenge, key), 0);
        return AcqProof::Proof(key, m_challenge.nonce);
    }

    bool hungUp()
    {
        // The server may have hung up already, so waiting is done just while connected, and the
        // state afterwards decides.
        if (m_raw.state() == QLocalSocket::ConnectedState)
            m_raw.waitForDisconnected(10000);
        return m_raw.state() != QLocalSocket::ConnectedState;
    }

    // Puts the body's length before it as four big-endian bytes: "abc" becomes 00 00 00 03 61 62
    // 63. The body need not be a valid message, which is what the tests want.
    static QByteArray framed(const QByteArray& body)
    {
        QByteArray header(4, Qt::Uninitialized);
        qToBigEndian(quint32(body.size()), header.data());
        return header + body;
    }

    // Uses a client of its own, so the result does not depend on what happened to m_raw. GetStatus
    // hands over the status, hence the delete.
    void expectServerServes()
    {
        ChromSys client;
        EXPECT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
        SystemStatus* s = nullptr;
        EXPECT_EQ(client.GetStatus(&s), ACQ_OK);
        delete s;
    }

    // Declared first and so destroyed last: the clients below close while the server is still
    // there.
    AcqServerProcess m_server;
    std::unique_ptr<ASUtil> m_node;
    QLocalSocket m_raw;
    AcqFrame::Reader m_reader;
    AcqProof::Challenge m_challenge;
};

TEST_F(BadInput, BeforeItsProofAPeerMaySendOneSmallMessageAndIsThenHungUpOn)
{
    QByteArray oversized(4, Qt::Uninitialized);
    // One byte over 4 KiB (4 * 1024 + 1). With just 1024 bytes following, an answer shows that the
    // announced length was enough to refuse it.
    qToBigEndian(quint32(4097), oversized.data());
    QCborMap future = AcqFrame::Request(4, QStringLiteral("Hello"), {});
    future.insert(QStringLiteral("v"), 99);
    const struct
    {
        const char* what;
        QByteArray bytes;
        int rc;
    } cases[] = {
        {"not CBOR", framed("\xff\x00\x13not cbor"), ACQ_BAD_MESSAGE},
        {"a text, not a map", framed(QCborValue(QStringLiteral("text")).toCbor()), ACQ_BAD_MESSAGE},
        {"another protocol version", AcqFrame::Encode(future), ACQ_VERSION},
        {"a request before the proof",
         AcqFrame::Encode(AcqFrame::Request(5, QStringLiteral("GetStatus"), {})), ACQ_ACCESS_DENIED},
        {"more than 4 KiB", oversized + QByteArray(1024, 'x'), ACQ_TOO_LARGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The server hangs up after each case, so the next needs a new connection.
        ASSERT_TRUE(connectRaw());
        EXPECT_EQ(answer(c.bytes), c.rc);
        EXPECT_TRUE(hungUp());
    }
    // A wrong proof, then a right one on a later connection: the peer waits its turn, then is let in.
    ASSERT_TRUE(connectRaw());
    EXPECT_EQ(hello(QByteArray(32, 'x')), ACQ_ACCESS_DENIED);
    EXPECT_TRUE(hungUp());
    ASSERT_TRUE(connectRaw());
    EXPECT_EQ(hello(rightProof()), ACQ_OK);
    // A peer that proves nothing is dropped after a few seconds.
    ASSERT_TRUE(connectRaw());
    // Nothing is sent here. hungUp waits at most 10 seconds, so the server's own limit has to be
    // shorter.
    EXPECT_TRUE(hungUp());
    expectServerServes();
}

// All of these go over one connection. The length prefixes are correct, so the server can find the
// next message after a bad one, and the valid request at the end shows that the stream stayed in
// step.
TEST_F(BadInput, MalformedMessagesAfterTheProofAreAnsweredAndTheConnectionGoesOn)
{
    ASSERT_EQ(hello(rightProof()), ACQ_OK);
    EXPECT_EQ(answer(framed("\xff\x00\x13not cbor")), ACQ_BAD_MESSAGE);
    EXPECT_EQ(answer(framed(QCborValue(QStringLiteral("a text, not a map")).toCbor())), ACQ_BAD_MESSAGE);
    QCborMap noOp;
    noOp.insert(QStringLiteral("id"), 3);
    EXPECT_EQ(answer(AcqFrame::Encode(noOp)), ACQ_BAD_MESSAGE);
    QCborMap future = AcqFrame::Request(4, QStringLiteral("GetStatus"), {});
    future.insert(QStringLiteral("v"), 99);
    EXPECT_EQ(answer(AcqFrame::Encode(future)), ACQ_VERSION);
    EXPECT_EQ(answer(AcqFrame::Encode(AcqFrame::Request(5, QStringLiteral("Hello"), {}))), ACQ_BAD_MESSAGE)
        << "one proof per connection";
    EXPECT_EQ(answer(AcqFrame::Encode(AcqFrame::Request(6, QStringLiteral("IsNodeInitialized"), {}))),
              ACQ_OK);
}

TEST_F(BadInput, AnOversizedMessageIsRefusedBeforeItIsRead)
{
    ASSERT_EQ(hello(rightProof()), ACQ_OK);
    QByteArray header(4, Qt::Uninitialized);
    // One byte over 1 MiB, 1048577. Past the proof the limit tested is this one, not the 4 KiB of
    // an unproven peer.
    qToBigEndian(quint32(1024 * 1024 + 1), header.data());
    EXPECT_EQ(answer(header + QByteArray(1024, 'x')), ACQ_TOO_LARGE);
    // The server hangs up on a stream it cannot resynchronise.
    EXPECT_TRUE(hungUp());
    expectServerServes();
}

TEST_F(BadInput, WrongCredentialUnknownSystemAndUnknownRequests)
{
    InstrumentServer intruder;
    EXPECT_EQ(intruder.Connect(CString(), CString("acq"), Password("not the credential")), ACQ_ACCESS_DENIED);
    EXPECT_FALSE(intruder.IsConnected());

    ChromSys client;
    EXPECT_EQ(client.Connect(CString(), CString("NOPE"), CString("chem"), CString("DEMO")), ACQ_NO_SYSTEM);
    ChromSysConfig config;
    EXPECT_EQ(m_node->GetSystemConfiguration(CString("NOPE"), config), ACQ_NO_SYSTEM);
    ASSERT_EQ(m_node->GetSystemConfiguration(CString("LC1"), config), ACQ_OK);
    EXPECT_EQ(config.instruments.size(), 6u);
    // GetInstance goes by the instrument's name, RemoveInstrument by its identifier.
    EXPECT_EQ(m_node->GetInstance(CString("Instrument 3")), 3);
    EXPECT_EQ(m_node->GetInstance(CString("nothing")), -1);
    EXPECT_EQ(m_node->RemoveInstrument(CString("LC1-3")), ACQ_BUSY) << "a system uses it";
    EXPECT_EQ(m_node->RemoveInstrument(CString("nothing")), ACQ_NO_SYSTEM);
    InstConfig unknownType;
    unknownType.type = 77;
    EXPECT_EQ(m_node->AddInstrument(unknownType), ACQ_BAD_ARGUMENT);
    // quint32(-1) is 4294967295 ms, nearly 50 days, against 604800000 ms in a week.
    EXPECT_EQ(m_node->AdvanceClock(quint32(-1)), ACQ_BAD_ARGUMENT) << "more than a week at once";

    // A system not brought on line cannot be attached to.
    ChromSysConfig offline{CString("OFF"), CString()};
    SystemInfo record;
    // Saved but not brought on line, so the attempt to connect gets the same code as an unknown
    // name.
    ASSERT_NE(m_node->SaveSystem(offline, record), 0);
    EXPECT_EQ(client.Connect(CString(), CString("OFF"), CString("chem"), CString("DEMO")), ACQ_NO_SYSTEM);
    expectServerServes();

    // Asked to end, the server answers first and then exits.
    EXPECT_EQ(m_node->AbortInstrumentServer(), ACQ_OK);
    // Also requires exit code 0, so a crash while ending fails here. This has to come last, as no
    // server is left.
    EXPECT_TRUE(m_server.WaitForExit());
}

// Faults are planted through m_node and strike the named request of another client, so the
// planting connection itself is not hit.
TEST_F(BadInput, InjectedFaults)
{
    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    SystemStatus* s = nullptr;

    ASSERT_EQ(m_node->InjectFault(InstrumentServer::Fault::AnswerCode, QStringLiteral("GetStatus"), 2947),
              ACQ_OK);
    EXPECT_EQ(client.GetStatus(&s), 2947);
    delete s;
    EXPECT_EQ(client.GetStatus(&s), ACQ_OK) << "the fault was used up";
    delete s;

    ASSERT_EQ(m_node->InjectFault(InstrumentServer::Fault::DropConnection, QStringLiteral("GetStatus")),
              ACQ_OK);
    EXPECT_EQ(client.GetStatus(&s), ACQ_CONNECTION_LOST);
    // The client has noticed the loss, so it must connect again before the next case.
    EXPECT_FALSE(client.IsConnected());

    // An answer later than the client's time-out counts as a lost connection.
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    ASSERT_EQ(m_node->InjectFault(InstrumentServer::Fault::DelayAnswer, QStringLiteral("GetFlow"), 0, 5000),
              ACQ_OK);
    // Shortened after connecting and planting the fault, so that just GetFlow meets it: the answer
    // comes after 5000 ms, the client gives up after 200.
    AcqEndpoint::OverrideTimeout(200);
    Flow flow;
    EXPECT_EQ(client.GetFlow(flow), ACQ_CONNECTION_LOST);
    // Back to the value AcqServerProcess::start() sets; the checks that follow would otherwise run
    // with 200 ms.
    AcqEndpoint::OverrideTimeout(20000);
    EXPECT_TRUE(m_server.IsRunning());
    expectServerServes();
}

} // namespace
