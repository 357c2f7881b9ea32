#include "AcqConnection.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <model/data/acquisition/AcqStatus.h>

AcqConnection::AcqConnection() = default;

AcqConnection::~AcqConnection()
{
    Close();
}

int AcqConnection::Open(const AcqEndpoint& endpoint, const CString& account, const CString& user,
                        const Password& credential)
{
    Close();
    m_socket = std::make_unique<QTcpSocket>();
    m_reader = {};
    m_socket->connectToHost(endpoint.host, endpoint.port);
    if (!m_socket->waitForConnected(AcqEndpoint::TimeoutMs()))
        return lost();
    QString proof;
    if (credential.Hash(proof) != 0) {
        Close();
        return ACQ_FAILED;
    }
    QCborMap args;
    args.insert(QStringLiteral("account"), account.toQString());
    args.insert(QStringLiteral("user"), user.toQString());
    args.insert(QStringLiteral("proof"), proof);
    const int rc = Call(QStringLiteral("Hello"), args);
    if (rc != ACQ_OK)
        Close();
    return rc;
}

bool AcqConnection::IsOpen() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void AcqConnection::Close()
{
    if (m_socket) {
        m_socket->abort();
        m_socket.reset();
    }
}

int AcqConnection::lost()
{
    Close();
    return ACQ_CONNECTION_LOST;
}

int AcqConnection::Call(const QString& op, const QCborMap& args, QCborMap* results)
{
    if (!IsOpen())
        return lost();
    const quint32 id = m_nextId++;
    const QDeadlineTimer deadline(AcqEndpoint::TimeoutMs());
    m_socket->write(AcqFrame::Encode(AcqFrame::Request(id, op, args)));
    while (m_socket->bytesToWrite() > 0)
        if (!m_socket->waitForBytesWritten(int(deadline.remainingTime())))
            return lost();
    for (;;) {
        QCborMap answer;
        switch (m_reader.Next(answer)) {
        case AcqFrame::Reader::Message:
            // An answer to an earlier call that timed out cannot arrive: a time-out closes the connection.
            if (quint32(answer.value(QStringLiteral("id")).toInteger()) != id)
                return lost();
            if (results)
                *results = answer.value(QStringLiteral("r")).toMap();
            return int(answer.value(QStringLiteral("rc")).toInteger(ACQ_BAD_MESSAGE));
        case AcqFrame::Reader::TooLarge:
        case AcqFrame::Reader::Malformed:
            return lost();
        case AcqFrame::Reader::NeedMore:
            break;
        }
        // A server that answers and closes at once leaves its answer in the buffer: read it before giving up.
        const bool ready =
            !deadline.hasExpired() && m_socket->waitForReadyRead(int(deadline.remainingTime()));
        const QByteArray bytes = m_socket->readAll();
        if (!ready && bytes.isEmpty())
            return lost();
        m_reader.Append(bytes);
    }
}
