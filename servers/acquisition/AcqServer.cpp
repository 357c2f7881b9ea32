#include "AcqServer.h"

#include "AcqSession.h"

#include <QHostAddress>
#include <QTcpSocket>

AcqServer::AcqServer(AcqServerOptions options) : m_options(std::move(options)), m_bus(m_options.context) {}

AcqServer::~AcqServer()
{
    close();
    // Sessions leave their systems' user lists, so they go while the bus is still there.
    const std::vector<AcqSession*> sessions = m_sessions;
    for (AcqSession* session : sessions)
        delete session;
}

bool AcqServer::Start(QString* error)
{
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
