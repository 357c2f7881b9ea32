// What every node server does with connections: listens on its local socket (and on TCP where the machine
// settings enable it), greets each client with a challenge for the node proof and throttles peers that
// fail it, and caps the connections a peer and all peers may hold. The caps are fair: a proved connection
// that has sent nothing for a while makes room for a new one when its peer, or the server, is full, and
// the server's own Unix account always finds a place. A server of its own kind adds its requests by making
// its own sessions.
#pragma once

#include "AcqPeer.h"
#include "NodeKey.h"
#include "ProofThrottle.h"

#include <QObject>
#include <QString>
#include <base/data/Password.h>
#include <memory>
#include <vector>

class LocalListener;
class NodeSession;
class QIODevice;
class TcpListener;

struct NodeServerOptions
{
    QString socketPath;
    QString socketGroup; // the laboratory's group, admitted to the socket's folder; empty: the server's user
    bool tcp = false;
    QString address = QStringLiteral("127.0.0.1");
    quint16 port = 0;
    bool testing = false; // started for tests
    Password credential;
    // The credential was configured for this computer: without one TCP stays closed, as the program's
    // built-in credential is no secret.
    bool credentialConfigured = false;
};

class NodeServer : public QObject
{
public:
    explicit NodeServer(NodeServerOptions options);
    ~NodeServer() override;

    // Listens on the local socket, takes up what a previous run of the server left, then opens TCP where
    // it was asked for and a credential was configured (the server's log says why not); false with
    // `error`.
    bool Start(QString* error);

    quint16 TcpPort() const;
    const QString& SocketPath() const { return m_node.socketPath; }
    bool IsTesting() const { return m_node.testing; }

    const NodeKey& Key() const { return m_key; }
    ProofThrottle& Throttle() { return m_throttle; }
    // The server's own Unix user, or the administrator.
    bool IsPrivileged(const AcqPeer& peer) const;

    // Sessions register so the server can count them and end them before what they use goes.
    void RemoveSession(NodeSession* session);

protected:
    virtual bool TakeUp(QString* error) = 0;
    // The session of the server's own kind for a new connection; it owns the socket and deletes itself
    // when the peer goes.
    virtual NodeSession* NewSession(std::unique_ptr<QIODevice> socket, const AcqPeer& peer) = 0;
    // Ends every session; a server calls it before it takes down what its sessions use.
    void EndSessions();

private:
    bool listenLocal(QString* error);
    void accept(std::unique_ptr<QIODevice> socket, const AcqPeer& peer);
    bool listenTcp(QString* error);
    static bool isOwn(const AcqPeer& peer);
    // The live sessions that `counts` picks.
    template <class Pick> std::size_t count(Pick picks) const;
    // Closes the proved session that has been idle longest among those `picks` chooses, when it has been
    // idle long enough; false when none may go.
    template <class Pick> bool makeRoom(Pick picks);

    NodeServerOptions m_node;
    NodeKey m_key;
    ProofThrottle m_throttle;
    std::unique_ptr<LocalListener> m_local;
    std::unique_ptr<TcpListener> m_tcp;
    std::vector<NodeSession*> m_sessions;
};
