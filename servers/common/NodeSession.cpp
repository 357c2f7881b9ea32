#include "NodeSession.h"

#include "NodeServer.h"
#include "NodeSocket.h"

#include <QTimer>
#include <framework/core/FrameworkClock.h>
#include <model/data/acquisition/AcqStatus.h>

namespace {

// Before its proof a peer may send one message this long, within this time.
constexpr quint32 kMaxProofMessage = 4096;
constexpr int kProofTimeMs = 5000;
// Answers a client leaves unread beyond this end its connection: they would pile up without bound.
constexpr qint64 kMaxUnsentBytes = 4LL * 1024 * 1024;
// How long a hung-up peer may take to read its last answer.
constexpr int kHangUpMs = 10000;

} // namespace

NodeSession::NodeSession(NodeServer& server, std::unique_ptr<QIODevice> socket, AcqPeer peer,
                         quint32 maxRequest)
    : QObject(&server), m_server(server), m_socket(socket.release()), m_peer(std::move(peer)),
      m_maxRequest(maxRequest)
{
    m_socket->setParent(this);
    m_reader.SetLimit(kMaxProofMessage);
    connect(m_socket, &QIODevice::readyRead, this, [this] { onReadyRead(); });
    NodeSocket::OnDisconnected(m_socket, this, [this] { Close(); });
    QTimer::singleShot(kProofTimeMs, this, [this] {
        if (!m_authenticated)
            Close();
    });
    m_challenge = m_server.Key().NewChallenge();
    send(AcqFrame::Answer(0, 0, AcqProof::Encode(m_challenge)));
}

NodeSession::~NodeSession()
{
    m_server.RemoveSession(this);
}

void NodeSession::Close()
{
    if (m_closing)
        return;
    m_closing = true;
    Closing();
    NodeSocket::Abort(m_socket);
    deleteLater();
}

void NodeSession::hangUp()
{
    if (m_closing)
        return;
    m_closing = true; // no more requests are read or answered
    Closing();
    if (NodeSocket::Disconnect(m_socket)) {
        deleteLater();
        return;
    }
    NodeSocket::OnDisconnected(m_socket, this, [this] { deleteLater(); });
    // A peer that reads nothing more must not keep the session for ever.
    QTimer::singleShot(kHangUpMs, this, [this] {
        NodeSocket::Abort(m_socket);
        deleteLater();
    });
}

void NodeSession::send(const QCborMap& answer)
{
    if (m_closing)
        return;
    m_socket->write(AcqFrame::Encode(answer));
    if (m_socket->bytesToWrite() > kMaxUnsentBytes)
        Close();
}

void NodeSession::Answer(quint32 id, int rc, const QCborMap& results)
{
    send(AcqFrame::Answer(id, rc, results));
    m_answerPending = false;
    // Requests that came while this one waited are in the buffer already.
    if (!m_dispatching)
        QTimer::singleShot(0, this, [this] { onReadyRead(); });
}

void NodeSession::onReadyRead()
{
    // A closing session reads on only to drop what comes: nothing it buffers could be answered.
    const QByteArray bytes = m_socket->readAll();
    if (m_closing)
        return;
    m_reader.Append(bytes);
    for (;;) {
        if (m_closing || m_answerPending)
            return;
        if (!m_authenticated && (m_proofPending || m_reader.Buffered() > qsizetype(4 + kMaxProofMessage))) {
            // One message before the proof, and no more.
            if (m_reader.Buffered() > qsizetype(4 + kMaxProofMessage))
                Close();
            return;
        }
        QCborMap request;
        switch (m_reader.Next(request)) {
        case AcqFrame::Reader::NeedMore:
            return;
        case AcqFrame::Reader::TooLarge:
            // Nothing after an oversized length can be trusted: say why, then hang up.
            send(AcqFrame::Answer(0, ACQ_TOO_LARGE));
            hangUp();
            return;
        case AcqFrame::Reader::Malformed:
            send(AcqFrame::Answer(0, ACQ_BAD_MESSAGE));
            if (!m_authenticated)
                hangUp();
            break;
        case AcqFrame::Reader::Message:
            handle(request);
            break;
        }
    }
}

void NodeSession::handle(const QCborMap& request)
{
    const QCborValue idValue = request.value(QStringLiteral("id"));
    const QCborValue opValue = request.value(QStringLiteral("op"));
    const QCborValue argsValue = request.value(QStringLiteral("a"));
    const quint32 id = idValue.isInteger() ? quint32(idValue.toInteger()) : 0;
    const bool wellFormed =
        idValue.isInteger() && opValue.isString() && (argsValue.isMap() || argsValue.isUndefined());
    const int refusal = !wellFormed ? ACQ_BAD_MESSAGE
                        : request.value(QStringLiteral("v")).toInteger(-1) != AcqFrame::kVersion ? ACQ_VERSION
                                                                                                 : 0;
    if (refusal != 0) {
        send(AcqFrame::Answer(id, refusal));
        if (!m_authenticated)
            hangUp();
        return;
    }
    const QString op = opValue.toString();
    if (!m_authenticated) {
        if (op == u"Hello") {
            hello(id, argsValue.toMap());
        } else {
            send(AcqFrame::Answer(id, ACQ_ACCESS_DENIED));
            hangUp();
        }
        return;
    }
    if (op == u"Hello") {
        send(AcqFrame::Answer(id, ACQ_BAD_MESSAGE)); // proved once, on this connection's own nonce
        return;
    }
    m_lastHeardMs = FrameworkClock::instance().now();
    m_answerPending = true;
    m_dispatching = true;
    Request(id, op, argsValue.toMap());
    m_dispatching = false;
}

void NodeSession::hello(quint32 id, const QCborMap& args)
{
    // A peer that failed before waits its turn; nothing else it sends is read meanwhile.
    m_proofPending = true;
    const auto wait = m_server.Throttle().Wait(m_peer.Key());
    if (wait.count() > 0)
        QTimer::singleShot(wait, this, [this, id, args] { checkProof(id, args); });
    else
        checkProof(id, args);
}

void NodeSession::checkProof(quint32 id, const QCborMap& args)
{
    if (m_closing)
        return;
    if (!m_server.Key().Check(m_challenge, args.value(QStringLiteral("proof")).toByteArray())) {
        m_server.Throttle().Failed(m_peer.Key());
        send(AcqFrame::Answer(id, ACQ_ACCESS_DENIED));
        hangUp(); // a proof is good for its own nonce only: a new one needs a new connection
        return;
    }
    m_server.Throttle().Succeeded(m_peer.Key());
    m_authenticated = true;
    m_proofPending = false;
    m_lastHeardMs = FrameworkClock::instance().now();
    m_reader.SetLimit(m_maxRequest);
    Proved(args);
    send(AcqFrame::Answer(id, ACQ_OK));
    // Requests sent on the heels of the proof are in the buffer already.
    QTimer::singleShot(0, this, [this] { onReadyRead(); });
}
