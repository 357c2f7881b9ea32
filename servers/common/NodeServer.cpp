#include "NodeServer.h"

#include "LocalListener.h"
#include "NodeSession.h"
#include "TcpListener.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTcpSocket>
#include <algorithm>
#include <cstdio>
#include <framework/core/FrameworkClock.h>
#include <unistd.h>

namespace {

// Connections one peer, and all other peers together, may hold; more are closed as they come unless an idle
// one makes room.
constexpr std::size_t kMaxConnectionsPerPeer = 32;
constexpr std::size_t kMaxConnections = 256;
// How long a proved connection must have sent nothing before it makes room for a new one.
constexpr std::uint64_t kIdleMs = 60000;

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

template <class Pick> std::size_t NodeServer::count(Pick picks) const
{
    return std::size_t(std::count_if(m_sessions.begin(), m_sessions.end(), [&picks](const NodeSession* s) {
        return !s->IsClosing() && picks(*s);
    }));
}

template <class Pick> bool NodeServer::makeRoom(Pick picks)
{
    NodeSession* idlest = nullptr;
    for (NodeSession* s : m_sessions)
        if (s->IsProved() && picks(*s) && (!idlest || s->LastHeardMs() < idlest->LastHeardMs()))
            idlest = s;
    if (!idlest || FrameworkClock::instance().now() < idlest->LastHeardMs() + kIdleMs)
        return false;
    idlest->Close();
    return true;
}

void NodeServer::accept(std::unique_ptr<QIODevice> socket, const AcqPeer& peer)
{
    const QString key = peer.Key();
    const auto samePeer = [&key](const NodeSession& s) { return s.Peer().Key() == key; };
    // The server's own account (its tools, its operator) is never crowded out by the laboratory's clients.
    const auto others = [this](const NodeSession& s) { return !isOwn(s.Peer()); };
    if (count(samePeer) >= kMaxConnectionsPerPeer && !makeRoom(samePeer))
        return; // the socket closes as it goes
    if (!isOwn(peer) && count(others) >= kMaxConnections && !makeRoom(others))
        return;
    m_sessions.push_back(NewSession(std::move(socket), peer));
}

bool NodeServer::isOwn(const AcqPeer& peer)
{
    return peer.local && peer.uid == ::geteuid();
}

void NodeServer::RemoveSession(NodeSession* session)
{
    std::erase(m_sessions, session);
}
