#include "ProcSession.h"

#include "NodeSocket.h"
#include "NodeUser.h"
#include "ProcServer.h"

#include <QCborArray>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <model/data/ProcSrvReq.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ProcessingServer.h>

namespace {

// Before its proof a peer may send one message this long, within this time.
constexpr quint32 kProcMaxProofMessage = 4096;
constexpr int kProcProofTimeMs = 5000;
// The longest request a proved client sends (a request with a large selection is far smaller).
constexpr quint32 kProcMaxRequest = 4 * 1024 * 1024;
// Answers a client leaves unread beyond this end its connection.
constexpr qint64 kProcMaxUnsentBytes = 4LL * 1024 * 1024;
constexpr int kProcHangUpMs = 10000;
// The rights to process and to export.
constexpr int kProcProcessPrivilege = 42;
constexpr int kProcExportPrivilege = 28;

} // namespace

ProcSession::ProcSession(ProcServer& server, std::unique_ptr<QIODevice> socket, AcqPeer peer)
    : QObject(&server), m_server(server), m_socket(socket.release()), m_peer(std::move(peer))
{
    m_socket->setParent(this);
    m_reader.SetLimit(kProcMaxProofMessage);
    connect(m_socket, &QIODevice::readyRead, this, [this] { onReadyRead(); });
    NodeSocket::OnDisconnected(m_socket, this, [this] { close(); });
    QTimer::singleShot(kProcProofTimeMs, this, [this] {
        if (!m_authenticated)
            close();
    });
    m_challenge = m_server.Key().NewChallenge();
    send(AcqFrame::Answer(0, 0, AcqProof::Encode(m_challenge)));
}

ProcSession::~ProcSession()
{
    m_server.RemoveSession(this);
}

void ProcSession::close()
{
    if (m_closing)
        return;
    m_closing = true;
    NodeSocket::Abort(m_socket);
    deleteLater();
}

void ProcSession::hangUp()
{
    if (m_closing)
        return;
    m_closing = true;
    if (NodeSocket::Disconnect(m_socket)) {
        deleteLater();
        return;
    }
    NodeSocket::OnDisconnected(m_socket, this, [this] { deleteLater(); });
    QTimer::singleShot(kProcHangUpMs, this, [this] {
        NodeSocket::Abort(m_socket);
        deleteLater();
    });
}

void ProcSession::send(const QCborMap& answer)
{
    if (m_closing)
        return;
    m_socket->write(AcqFrame::Encode(answer));
    if (m_socket->bytesToWrite() > kProcMaxUnsentBytes)
        close();
}

void ProcSession::onReadyRead()
{
    const QByteArray bytes = m_socket->readAll();
    if (m_closing)
        return;
    m_reader.Append(bytes);
    for (;;) {
        if (m_closing)
            return;
        if (!m_authenticated &&
            (m_proofPending || m_reader.Buffered() > qsizetype(4 + kProcMaxProofMessage))) {
            if (m_reader.Buffered() > qsizetype(4 + kProcMaxProofMessage))
                close();
            return;
        }
        QCborMap request;
        switch (m_reader.Next(request)) {
        case AcqFrame::Reader::NeedMore:
            return;
        case AcqFrame::Reader::TooLarge:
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

void ProcSession::handle(const QCborMap& request)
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
    QCborMap results;
    const int rc = dispatch(op, argsValue.toMap(), results);
    send(AcqFrame::Answer(id, rc, results));
}

void ProcSession::hello(quint32 id, const QCborMap& args)
{
    m_proofPending = true;
    const auto wait = m_server.Throttle().Wait(m_peer.Key());
    if (wait.count() > 0)
        QTimer::singleShot(wait, this, [this, id, args] { checkProof(id, args); });
    else
        checkProof(id, args);
}

void ProcSession::checkProof(quint32 id, const QCborMap& args)
{
    if (m_closing)
        return;
    if (!m_server.Key().Check(m_challenge, args.value(QStringLiteral("proof")).toByteArray())) {
        m_server.Throttle().Failed(m_peer.Key());
        send(AcqFrame::Answer(id, ACQ_ACCESS_DENIED));
        hangUp();
        return;
    }
    m_server.Throttle().Succeeded(m_peer.Key());
    m_authenticated = true;
    m_proofPending = false;
    m_reader.SetLimit(kProcMaxRequest);
    send(AcqFrame::Answer(id, ACQ_OK));
    QTimer::singleShot(0, this, [this] { onReadyRead(); });
}

int ProcSession::dispatch(const QString& op, const QCborMap& args, QCborMap& results)
{
    if (op == u"GetAvailablePrinters") {
        QCborArray printers;
        for (const QString& name : m_server.Options().printers)
            printers.append(name);
        results.insert(QStringLiteral("printers"), printers);
        return ACQ_OK;
    }
    if (op == u"Execute")
        return execute(args);
    if (op == u"Member") {
        const QCborValue member = args.value(QStringLiteral("member"));
        if (!member.isInteger())
            return ACQ_BAD_MESSAGE;
        // Noted, so that whoever watches the server sees who told it what; nothing else follows.
        std::printf("member %lld\n", static_cast<long long>(member.toInteger()));
        std::fflush(stdout);
        return ACQ_OK;
    }
    if (op == u"Shutdown") {
        if (!m_server.IsPrivileged(m_peer))
            return ACQ_ACCESS_DENIED;
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::quit(); });
        return ACQ_OK;
    }
    return ACQ_BAD_MESSAGE;
}

int ProcSession::execute(const QCborMap& args)
{
    ProcSrvReq request;
    if (!ProcSrvReq::FromCbor(args.value(QStringLiteral("request")).toMap(), request) || request.ids.empty())
        return ACQ_BAD_MESSAGE;
    if (!request.process.on && !request.report.on && !request.exportSection.on)
        return ACQ_BAD_ARGUMENT;
    if (request.report.on)
        return ProcessingServer::kReportsUnavailable;
    // Only standards start a calibration afresh: with nothing calibrating, the request could only lose it.
    if (request.process.on && request.clearCalibration &&
        request.calibrationChoice != ProcSrvReq::kCalibrateByType)
        return ACQ_BAD_ARGUMENT;
    // The rights the project window asks for are asked again here: the request may come from anywhere.
    std::vector<int> required;
    if (request.process.on)
        required.push_back(kProcProcessPrivilege);
    if (request.exportSection.on)
        required.push_back(kProcExportPrivilege);
    CString user;
    const int rc = NodeUser::Acting(m_server.Options().database, request.User(),
                                    args.value(QStringLiteral("ticket")).toString(), m_challenge.nonce,
                                    args.value(QStringLiteral("userProof")).toByteArray(), request.Project(),
                                    user, required);
    if (rc != ACQ_OK)
        return rc;
    // The request runs as the proved user, whatever name its database information gave.
    request.SetDbInfo(request.Node(), request.Project(), user);
    return m_server.Queue(user, request.Project(), request.Comment(), request.ToCbor());
}
