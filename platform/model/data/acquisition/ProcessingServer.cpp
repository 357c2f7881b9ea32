/*
 * Resolves a server name to a local socket or a TCP endpoint, opens the connection as the current
 * project's user, and sends requests as CBOR maps. An in-process override, shared by all clients
 * and guarded by a mutex, is consulted before the name or the settings. Connect comes before
 * Execute, whose user proof is computed from the connection's nonce.
 */
#include "ProcessingServer.h"

#include <QCborArray>
#include <QStandardPaths>
#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <base/data/SessionTicket.h>
#include <model/data/ProcSrvReq.h>
#include <model/data/acquisition/AcqStatus.h>
#include <mutex>

namespace {

struct ProcessingServerOverride
{
    std::mutex mutex;
    QString socketPath;
};

ProcessingServerOverride& processingServerOverride()
{
    // Created on first use, which the language makes thread-safe; the mutex then guards the path
    // itself.
    static ProcessingServerOverride o;
    return o;
}

AcqEndpoint processingEndpoint(const CString& server)
{
    {
        // The inner scope releases the lock before the settings are read.
        ProcessingServerOverride& o = processingServerOverride();
        std::lock_guard lock(o.mutex);
        if (!o.socketPath.isEmpty())
            return {o.socketPath, {}, 0};
    }
    const QString name = server.toQString();
    if (name.isEmpty() || name.compare(u"Local", Qt::CaseInsensitive) == 0 ||
        name.compare(Environment::ComputerName().toQString(), Qt::CaseInsensitive) == 0) {
        return {Environment::Value(QStringLiteral("Processing/Socket"), ProcessingServer::DefaultSocketPath())
                    .toString(),
                {},
                0};
    }
    const QString remote = Environment::Value(QStringLiteral("Processing/Nodes/") + name).toString();
    // Splitting at the last colon keeps earlier colons in the host part: "lab2:5001" gives host
    // lab2 and port 5001. A missing entry, one without a colon or one starting with its only colon
    // falls through to the node's own name and the general port.
    const qsizetype colon = remote.lastIndexOf(u':');
    if (colon > 0)
        return {{}, remote.left(colon), quint16(remote.mid(colon + 1).toUInt())};
    return {
        {},
        name,
        quint16(
            Environment::Value(QStringLiteral("Processing/Port"), ProcessingServer::kDefaultPort).toUInt())};
}

CString processingUser()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr ? context->UserName() : CString();
}

} // namespace

ProcessingServer::ProcessingServer() = default;
ProcessingServer::~ProcessingServer() = default;

int ProcessingServer::Connect(const CString& server)
{
    // Empty when there is no current project context; the connection is still attempted with that
    // empty name.
    const CString user = processingUser();
    return m_connection.Open(processingEndpoint(server), user, user,
                             Environment::InstrumentServerCredential());
}

bool ProcessingServer::IsConnected() const
{
    return m_connection.IsOpen();
}

int ProcessingServer::GetAvailablePrinters(std::vector<CString>& printers)
{
    // Cleared before the call, so a failure leaves an empty list and not the previous printers.
    printers.clear();
    QCborMap results;
    const int rc = m_connection.Call(QStringLiteral("GetAvailablePrinters"), {}, &results);
    if (rc != ACQ_OK)
        return rc;
    for (const QCborValue& name : results.value(QStringLiteral("printers")).toArray())
        if (name.isString())
            printers.push_back(CString(name.toString()));
    return ACQ_OK;
}

int ProcessingServer::Execute(const ProcSrvReq& request)
{
    QCborMap args;
    args.insert(QStringLiteral("request"), request.ToCbor());
    // The server acts for the user only on the proof of the user's session ticket on this connection.
    SessionTicket ticket;
    // The ticket is looked up for the user named in the request, not for the one Connect used. If
    // none is found, the request is still sent, without a proof.
    if (SessionTicket::ForCurrentUser(request.User(), ticket) == 0) {
        args.insert(QStringLiteral("ticket"), ticket.id);
        args.insert(QStringLiteral("userProof"), ticket.Proof(m_connection.Nonce()));
    }
    return m_connection.Call(QStringLiteral("Execute"), args);
}

int ProcessingServer::CallMember(int member)
{
    QCborMap args;
    args.insert(QStringLiteral("member"), member);
    return m_connection.Call(QStringLiteral("Member"), args);
}

QString ProcessingServer::DefaultSocketPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/kestrawn/processing.sock");
}

void ProcessingServer::OverrideSocket(const QString& path)
{
    ProcessingServerOverride& o = processingServerOverride();
    std::lock_guard lock(o.mutex);
    // Read when an endpoint is resolved, so a new path affects later Connect calls and not
    // connections already open.
    o.socketPath = path;
}
