/*
 * Carries requests to the acquisition server over a local or TCP socket, blocking until the answer
 * arrives or time runs out. Open must succeed first: it connects, reads the server's challenge and
 * sends a proof made from the credential as the first call, "Hello". After that, Call sends one
 * request at a time and waits for the answer with the same id. A transport or framing failure
 * closes the socket, so another Open is needed.
 */
#include "AcqConnection.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QTcpSocket>
#include <model/data/acquisition/AcqProof.h>
#include <model/data/acquisition/AcqStatus.h>

AcqConnection::AcqConnection() = default;

AcqConnection::~AcqConnection()
{
    Close();
}

bool AcqConnection::connectTo(const AcqEndpoint& endpoint)
{
    if (!endpoint.socketPath.isEmpty()) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(endpoint.socketPath);
        const bool connected = socket->waitForConnected(AcqEndpoint::TimeoutMs());
        // Stored even when the connection failed; Open then discards it through lost().
        m_socket = std::move(socket);
        return connected;
    }
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(endpoint.host, endpoint.port);
    const bool connected = socket->waitForConnected(AcqEndpoint::TimeoutMs());
    m_socket = std::move(socket);
    return connected;
}

int AcqConnection::Open(const AcqEndpoint& endpoint, const CString& account, const CString& user,
                        const Password& credential)
{
    Close();
    // Bytes left over from a former connection would otherwise be parsed as the start of the new
    // greeting.
    m_reader = {};
    if (!connectTo(endpoint))
        return lost();
    // The server speaks first: its challenge.
    QCborMap greeting;
    AcqProof::Challenge challenge;
    if (!read(greeting, AcqEndpoint::TimeoutMs()) ||
        !AcqProof::Decode(greeting.value(QStringLiteral("r")).toMap(), challenge))
        return lost();
    QByteArray key;
    if (AcqProof::Key(credential, challenge, key) != 0) {
        Close();
        return ACQ_FAILED;
    }
    QCborMap args;
    args.insert(QStringLiteral("account"), account.toQString());
    args.insert(QStringLiteral("user"), user.toQString());
    args.insert(QStringLiteral("proof"), AcqProof::Proof(key, challenge.nonce));
    m_nonce = challenge.nonce;
    // Call works here because the socket is already connected; a refusal closes it again and its
    // code is returned.
    const int rc = Call(QStringLiteral("Hello"), args);
    if (rc != ACQ_OK)
        Close();
    return rc;
}

bool AcqConnection::IsOpen() const
{
    // Asked per class, as QIODevice has no connection state. With no socket both casts give null
    // and the answer is false.
    if (auto* local = qobject_cast<QLocalSocket*>(m_socket.get()))
        return local->state() == QLocalSocket::ConnectedState;
    if (auto* tcp = qobject_cast<QTcpSocket*>(m_socket.get()))
        return tcp->state() == QAbstractSocket::ConnectedState;
    return false;
}

void AcqConnection::Close()
{
    if (auto* local = qobject_cast<QLocalSocket*>(m_socket.get()))
        local->abort();
    else if (auto* tcp = qobject_cast<QTcpSocket*>(m_socket.get()))
        tcp->abort();
    m_socket.reset();
}

int AcqConnection::lost()
{
    Close();
    return ACQ_CONNECTION_LOST;
}

bool AcqConnection::read(QCborMap& message, int timeoutMs)
{
    // One deadline covers the whole message, so a server sending it in small pieces cannot extend
    // the wait. The reader is asked before the socket, as a complete message may already be
    // buffered.
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        switch (m_reader.Next(message)) {
        case AcqFrame::Reader::Message:
            return true;
        case AcqFrame::Reader::TooLarge:
        case AcqFrame::Reader::Malformed:
            return false;
        case AcqFrame::Reader::NeedMore:
            break;
        }
        // A server that answers and closes at once leaves its answer in the buffer: read it before giving up.
        const bool ready =
            !deadline.hasExpired() && m_socket->waitForReadyRead(int(deadline.remainingTime()));
        const QByteArray bytes = m_socket->readAll();
        if (!ready && bytes.isEmpty())
            return false;
        m_reader.Append(bytes);
    }
}

int AcqConnection::Call(const QString& op, const QCborMap& args, QCborMap* results)
{
    if (!IsOpen())
        return lost();
    const quint32 id = m_nextId++;
    // Sending and receiving share this allowance: time spent writing is taken off the wait for the
    // answer.
    const QDeadlineTimer deadline(AcqEndpoint::TimeoutMs());
    m_socket->write(AcqFrame::Encode(AcqFrame::Request(id, op, args)));
    while (m_socket->bytesToWrite() > 0)
        if (!m_socket->waitForBytesWritten(int(deadline.remainingTime())))
            return lost();
    QCborMap answer;
    if (!read(answer, int(deadline.remainingTime())))
        return lost();
    // An answer to an earlier call that timed out cannot arrive: a time-out closes the connection.
    if (quint32(answer.value(QStringLiteral("id")).toInteger()) != id)
        return lost();
    // Filled whatever the status code says, so check the code before using the results.
    if (results)
        *results = answer.value(QStringLiteral("r")).toMap();
    // An answer without "rc" counts as ACQ_BAD_MESSAGE, and the connection stays open.
    return int(answer.value(QStringLiteral("rc")).toInteger(ACQ_BAD_MESSAGE));
}
