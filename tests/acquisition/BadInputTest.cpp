// Bad input never brings the server down: every case answers a clear code, and a fresh client is served
// afterwards.
#include "AcqServerProcess.h"

#include <QCborValue>
#include <QTcpSocket>
#include <QtEndian>
#include <base/data/Environment.h>
#include <gtest/gtest.h>
#include <model/data/acquisition/AcqFrame.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <tests/support/TestEnvironment.h>

namespace {

class BadInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Password::SetHashLimits(Password::HashLimits::Minimum);
        ASSERT_TRUE(m_server.Start(kwtest::newScratchFolder(QStringLiteral("nodb")), QString()));
        m_node = m_server.Node();
        ASSERT_TRUE(m_server.MakeSystem(*m_node));
        m_raw.connectToHost(QStringLiteral("127.0.0.1"), m_server.Port());
        ASSERT_TRUE(m_raw.waitForConnected(10000));
    }

    // Sends raw bytes and reads one answer (a bounded wait for the server's reply).
    int answer(const QByteArray& bytes)
    {
        m_raw.write(bytes);
        for (;;) {
            QCborMap out;
            const auto r = m_reader.Next(out);
            if (r == AcqFrame::Reader::Message)
                return int(out.value(QStringLiteral("rc")).toInteger(-1));
            if (r != AcqFrame::Reader::NeedMore || !m_raw.waitForReadyRead(10000))
                return -1;
            m_reader.Append(m_raw.readAll());
        }
    }

    static QByteArray framed(const QByteArray& body)
    {
        QByteArray header(4, Qt::Uninitialized);
        qToBigEndian(quint32(body.size()), header.data());
        return header + body;
    }

    void expectServerServes()
    {
        ChromSys client;
        EXPECT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
        SystemStatus* s = nullptr;
        EXPECT_EQ(client.GetStatus(&s), ACQ_OK);
        delete s;
    }

    AcqServerProcess m_server;
    std::unique_ptr<ASUtil> m_node;
    QTcpSocket m_raw;
    AcqFrame::Reader m_reader;
};

TEST_F(BadInput, MalformedMessagesAreAnsweredAndTheConnectionGoesOn)
{
    EXPECT_EQ(answer(framed("\xff\x00\x13not cbor")), ACQ_BAD_MESSAGE);
    EXPECT_EQ(answer(framed(QCborValue(QStringLiteral("a text, not a map")).toCbor())), ACQ_BAD_MESSAGE);
    QCborMap noOp;
    noOp.insert(QStringLiteral("id"), 3);
    EXPECT_EQ(answer(AcqFrame::Encode(noOp)), ACQ_BAD_MESSAGE);
    QCborMap future = AcqFrame::Request(4, QStringLiteral("GetStatus"), {});
    future.insert(QStringLiteral("v"), 99);
    EXPECT_EQ(answer(AcqFrame::Encode(future)), ACQ_VERSION);
    EXPECT_EQ(answer(AcqFrame::Encode(AcqFrame::Request(5, QStringLiteral("GetStatus"), {}))),
              ACQ_ACCESS_DENIED)
        << "nothing before the credential";
    QCborMap hello;
    hello.insert(QStringLiteral("proof"), QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$bogus"));
    EXPECT_EQ(answer(AcqFrame::Encode(AcqFrame::Request(6, QStringLiteral("Hello"), hello))),
              ACQ_ACCESS_DENIED);
    // A proof asking for 4 GiB of memory to check is refused without checking it.
    hello.insert(QStringLiteral("proof"),
                 QStringLiteral("$argon2id$v=19$m=4194304,t=1,p=1$c2FsdHNhbHQ$aGFzaA"));
    EXPECT_EQ(answer(AcqFrame::Encode(AcqFrame::Request(7, QStringLiteral("Hello"), hello))),
              ACQ_ACCESS_DENIED);
    EXPECT_EQ(answer(AcqFrame::Encode(AcqFrame::Request(8, QStringLiteral("AdvanceClock"), {}))),
              ACQ_ACCESS_DENIED);
    expectServerServes();
}

TEST_F(BadInput, AnOversizedMessageIsRefusedBeforeItIsRead)
{
    QByteArray header(4, Qt::Uninitialized);
    qToBigEndian(AcqFrame::kMaxMessage + 1, header.data());
    EXPECT_EQ(answer(header + QByteArray(1024, 'x')), ACQ_TOO_LARGE);
    // The server hangs up on a stream it cannot resynchronise.
    if (m_raw.state() == QAbstractSocket::ConnectedState)
        m_raw.waitForDisconnected(10000);
    EXPECT_NE(m_raw.state(), QAbstractSocket::ConnectedState);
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
    EXPECT_EQ(config.instruments.size(), 4u);
    EXPECT_EQ(m_node->GetInstance(CString("Instrument 3")), 3);
    EXPECT_EQ(m_node->GetInstance(CString("nothing")), -1);
    EXPECT_EQ(m_node->RemoveInstrument(CString("LC1-3")), ACQ_BUSY) << "a system uses it";
    EXPECT_EQ(m_node->RemoveInstrument(CString("nothing")), ACQ_NO_SYSTEM);
    InstConfig unknownType;
    unknownType.type = 77;
    EXPECT_EQ(m_node->AddInstrument(unknownType), ACQ_BAD_ARGUMENT);
    EXPECT_EQ(m_node->AdvanceClock(quint32(-1)), ACQ_BAD_ARGUMENT) << "more than a week at once";

    // A system not brought on line cannot be attached to.
    ChromSysConfig offline{CString("OFF"), CString()};
    SystemInfo record;
    ASSERT_NE(m_node->SaveSystem(offline, record), 0);
    EXPECT_EQ(client.Connect(CString(), CString("OFF"), CString("chem"), CString("DEMO")), ACQ_NO_SYSTEM);
    expectServerServes();

    // Asked to end, the server answers first and then exits.
    EXPECT_EQ(m_node->AbortInstrumentServer(), ACQ_OK);
    EXPECT_TRUE(m_server.WaitForExit());
}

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
    EXPECT_FALSE(client.IsConnected());

    // An answer later than the client's time-out counts as a lost connection.
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    ASSERT_EQ(m_node->InjectFault(InstrumentServer::Fault::DelayAnswer, QStringLiteral("GetFlow"), 0, 5000),
              ACQ_OK);
    AcqEndpoint::OverrideTimeout(200);
    Flow flow;
    EXPECT_EQ(client.GetFlow(flow), ACQ_CONNECTION_LOST);
    AcqEndpoint::OverrideTimeout(20000);
    EXPECT_TRUE(m_server.IsRunning());
    expectServerServes();
}

} // namespace
