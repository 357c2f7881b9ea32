#include "NodeServer.h"

#include "LocalListener.h"
#include "NodeSession.h"
#include "TcpListener.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTcpSocket>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

// Connections one peer, and all peers together, may hold; more are closed as they come.
constexpr std::size_t kMaxConnectionsPerPeer = 32;
constexpr std::size_t kMaxConnections = 256;

} // namespace

NodeServer::NodeServer(NodeServerOptions options) : m_node(std::move(options)) {}

NodeServer::~NodeServer()
{
    EndSessions();
}

void NodeServer::EndSessions()
{
    m_local.reset();
    m_tcp.reset();
    const std::vector<NodeSession*> sessions = m_sessions;
    for (NodeSession* session : sessions)
        delete session;
}

bool NodeServer::Start(QString* error)
{
    // The local socket first: a server already running there is refused before anything it holds is
    // taken up a second time.
    if (!m_key.Derive(m_node.credential, error) || !listenLocal(error) || !TakeUp(error))
        return false;
    if (m_node.tcp && !m_node.credentialConfigured) {
        std::fprintf(stderr,
                     "%s: TCP stays closed: no instrument-server credential is configured for this computer "
                     "(InstrumentServer/Credential)\n",
                     qPrintable(QCoreApplication::applicationName()));
        return true;
    }
    return !m_node.tcp || listenTcp(error);
}

bool NodeServer::listenLocal(QString* error)
{
    m_local = std::make_unique<LocalListener>([this](int fd, uid_t uid) {
        auto socket = std::make_unique<QLocalSocket>();
        if (!socket->setSocketDescriptor(fd)) {
            ::close(fd);
            return;
        }
        accept(std::move(socket), AcqPeer{true, uid, {}});
    });
    return m_local->Listen(m_node.socketPath, m_node.socketGroup, error);
}

bool NodeServer::listenTcp(QString* error)
{
    m_tcp = std::make_unique<TcpListener>([this](qintptr fd, const QHostAddress& address) {
        auto socket = std::make_unique<QTcpSocket>();
        if (!socket->setSocketDescriptor(fd)) {
            ::close(int(fd));
            return;
        }
        accept(std::move(socket), AcqPeer{false, uid_t(-1), address.toString()});
    });
    QHostAddress address;
    if (!address.setAddress(m_node.address)) {
        *error = QStringLiteral("not an address: %1").arg(m_node.address);
        return false;
    }
    if (!m_tcp->listen(address, m_node.port)) {
        *error = m_tcp->errorString();
        return false;
    }
    return true;
}

quint16 NodeServer::TcpPort() const
{
    return m_tcp ? m_tcp->serverPort() : 0;
}

bool NodeServer::IsPrivileged(const AcqPeer& peer) const
{
    return peer.local && (peer.uid == ::geteuid() || peer.uid == 0);
}

void NodeServer::accept(std::unique_ptr<QIODevice> socket, const AcqPeer& peer)
{
    const QString key = peer.Key();
    const auto samePeer = std::count_if(m_sessions.begin(), m_sessions.end(),
                                        [&key](const NodeSession* s) { return s->Peer().Key() == key; });
    if (m_sessions.size() >= kMaxConnections || std::size_t(samePeer) >= kMaxConnectionsPerPeer)
        return; // the socket closes as it goes
    m_sessions.push_back(NewSession(std::move(socket), peer));
}

void NodeServer::RemoveSession(NodeSession* session)
{
    std::erase(m_sessions, session);
}
