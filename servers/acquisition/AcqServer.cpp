#include "AcqServer.h"

#include "AcqSession.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>

namespace {

RunContext serverContext(RunContext context, PendingStores* pending, std::function<void()> stateChanged)
{
    context.pending = pending;
    context.stateChanged = std::move(stateChanged);
    return context;
}

} // namespace

AcqServer::AcqServer(AcqServerOptions options)
    : m_options(std::move(options)), m_pending(m_options.context.database),
      m_state(m_options.context.stateFolder),
      m_bus(serverContext(m_options.context, &m_pending, [this] { SaveState(); }))
{
}

AcqServer::~AcqServer()
{
    close();
    // Sessions leave their systems' user lists, so they go while the bus is still there.
    const std::vector<AcqSession*> sessions = m_sessions;
    for (AcqSession* session : sessions)
        delete session;
}

void AcqServer::recoverJournals()
{
    const QDir folder(QDir(m_options.context.stateFolder).filePath(QStringLiteral("journal")));
    for (const QString& name : folder.entryList({QStringLiteral("*.kwj")}, QDir::Files, QDir::Name))
        m_pending.Store(folder.filePath(name));
}

bool AcqServer::Start(QString* error)
{
    if (!m_options.context.stateFolder.isEmpty()) {
        if (!QDir().mkpath(m_options.context.stateFolder)) {
            *error = QStringLiteral("the state folder %1 cannot be made").arg(m_options.context.stateFolder);
            return false;
        }
        QFile::setPermissions(m_options.context.stateFolder,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        recoverJournals();
        m_state.Restore(m_bus);
    }
    QHostAddress address;
    if (!address.setAddress(m_options.address)) {
        *error = QStringLiteral("not an address: %1").arg(m_options.address);
        return false;
    }
    if (!listen(address, m_options.port)) {
        *error = errorString();
        return false;
    }
    return true;
}

void AcqServer::incomingConnection(qintptr socketDescriptor)
{
    auto* socket = new QTcpSocket;
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    // The session owns the socket and deletes itself when the peer goes.
    new AcqSession(*this, socket);
}

std::optional<AcqServer::Fault> AcqServer::TakeFault(const QString& op)
{
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (!it->op.isEmpty() && it->op != op)
            continue;
        Fault fault = *it;
        if (--it->remaining <= 0)
            m_faults.erase(it);
        return fault;
    }
    return std::nullopt;
}
