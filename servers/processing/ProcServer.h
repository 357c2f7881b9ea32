// The processing server: accepts node clients on its local socket (and on TCP where the machine settings
// enable it) with the acquisition server's framing and node proof, queues their requests in the shared
// schema and runs them one at a time, each for the user who asked. Reports wait for the report engine:
// report requests are refused with ProcessingServer::kReportsUnavailable.
#pragma once

#include "AcqPeer.h"
#include "NodeKey.h"
#include "ProcQueue.h"
#include "ProcRunner.h"
#include "ProofThrottle.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class LocalListener;
class ProcSession;
class QIODevice;
class TcpListener;

struct ProcServerOptions
{
    QString socketPath;
    QString socketGroup; // the laboratory's group, admitted to the socket's folder; empty: the server's user
    bool tcp = false;
    QString address = QStringLiteral("127.0.0.1");
    quint16 port = 0;
    bool testing = false;
    Password credential;
    SqlDatabaseLocation database;
    CString node;
    QStringList printers; // the printers reports may go to
};

class ProcServer : public QObject
{
public:
    explicit ProcServer(ProcServerOptions options);
    ~ProcServer() override;

    // Takes up requests a previous run left, then listens; false with `error`.
    bool Start(QString* error);
    quint16 TcpPort() const;
    const QString& SocketPath() const { return m_options.socketPath; }
    const ProcServerOptions& Options() const { return m_options; }

    const NodeKey& Key() const { return m_key; }
    ProofThrottle& Throttle() { return m_throttle; }
    bool IsPrivileged(const AcqPeer& peer) const;

    // Queues a request the session has checked; the queue runs it once the ones before it are done.
    int Queue(const CString& user, const CString& project, const CString& comment, const QCborMap& request);

    void RemoveSession(ProcSession* session);

private:
    void accept(std::unique_ptr<QIODevice> socket, const AcqPeer& peer);
    void scheduleRun();
    void runNext();

    ProcServerOptions m_options;
    NodeKey m_key;
    ProofThrottle m_throttle;
    ProcQueue m_queue;
    ProcRunner m_runner;
    std::unique_ptr<LocalListener> m_local;
    std::unique_ptr<TcpListener> m_tcp;
    std::vector<ProcSession*> m_sessions;
    bool m_runScheduled = false;
};
