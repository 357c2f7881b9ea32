#include "ProcSession.h"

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

// The longest request a proved client sends (a request with a large selection is far smaller).
constexpr quint32 kProcMaxRequest = 4 * 1024 * 1024;
// The rights to process and to export.
constexpr int kProcProcessPrivilege = 42;
constexpr int kProcExportPrivilege = 28;

} // namespace

ProcSession::ProcSession(ProcServer& server, std::unique_ptr<QIODevice> socket, AcqPeer peer)
    : NodeSession(server, std::move(socket), std::move(peer), kProcMaxRequest), m_server(server)
{
}

void ProcSession::Request(quint32 id, const QString& op, const QCborMap& args)
{
    QCborMap results;
    const int rc = dispatch(op, args, results);
    Answer(id, rc, results);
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
        if (!m_server.IsPrivileged(Peer()))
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
                                    args.value(QStringLiteral("ticket")).toString(), Challenge().nonce,
                                    args.value(QStringLiteral("userProof")).toByteArray(), request.Project(),
                                    user, required);
    if (rc != ACQ_OK)
        return rc;
    // The request runs as the proved user, whatever name its database information gave.
    request.SetDbInfo(request.Node(), request.Project(), user);
    return m_server.Queue(user, request.Project(), request.Comment(), request.ToCbor());
}
