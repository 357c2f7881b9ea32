// The processing server: accepts node clients on its local socket (and on TCP where the machine settings
// enable it) with the acquisition server's framing and node proof, queues their requests in the shared
// schema and runs them one at a time, each for the user who asked. Reports wait for the report engine:
// report requests are refused with ProcessingServer::kReportsUnavailable.
#pragma once

#include "NodeServer.h"
#include "ProcQueue.h"
#include "ProcRunner.h"

#include <QStringList>

struct ProcServerOptions
{
    NodeServerOptions connections;
    SqlDatabaseLocation database;
    CString node;
    QStringList printers; // the printers reports may go to
};

class ProcServer : public NodeServer
{
public:
    explicit ProcServer(ProcServerOptions options);
    ~ProcServer() override;

    const ProcServerOptions& Options() const { return m_options; }

    // Queues a request the session has checked; the queue runs it once the ones before it are done.
    int Queue(const CString& user, const CString& project, const CString& comment, const QCborMap& request);

protected:
    // Requests a previous run left waiting or running.
    bool TakeUp(QString* error) override;
    NodeSession* NewSession(std::unique_ptr<QIODevice> socket, const AcqPeer& peer) override;

private:
    void scheduleRun();
    void runNext();

    ProcServerOptions m_options;
    ProcQueue m_queue;
    ProcRunner m_runner;
    bool m_runScheduled = false;
};
