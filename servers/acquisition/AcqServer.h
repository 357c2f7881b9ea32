// The acquisition server: accepts clients on its local socket (and on TCP where the machine settings enable
// it), greets each with a challenge for the node proof, caps how many connections a peer and all peers may
// hold, and hands each request to the instrument bus or to the system the client attached to. Commands that
// end the server, remove systems or bend time and faults are for the server's own user or an administrator,
// the last two only when it was started for tests.
#pragma once

#include "AuditHeadKeeper.h"
#include "DatabaseWorker.h"
#include "InstrumentBus.h"
#include "NodeServer.h"
#include "PendingStores.h"
#include "ServerState.h"
#include "SignedActs.h"
#include "StateFolderLock.h"
#include "StorageHealth.h"

#include <QString>
#include <optional>

struct AcqServerOptions
{
    NodeServerOptions connections; // testing: fault injection and the manual clock are allowed
    bool manualClock = false;
    // Test servers only: a system of the demonstration instruments on the bus from the start, on line
    // (none when empty) or a preparative one with a fraction collector, and what the bus card reports.
    QString demoSystem;
    bool demoCollector = false;
    int busStatus = 0;
    RunContext context;
};

class AcqServer : public NodeServer
{
public:
    explicit AcqServer(AcqServerOptions options);
    ~AcqServer() override;

    InstrumentBus& Bus() { return m_bus; }
    bool IsManualClock() const { return m_options.manualClock; }
    // Saves the state when it changed (after every request and every step of a run).
    void SaveState()
    {
        if (!m_stopping)
            m_state.Save(m_bus);
    }

    // The laboratory database, and the worker its work goes to.
    const SqlDatabaseLocation& Database() const { return m_options.context.database; }
    DatabaseWorker& Worker() { return m_worker; }
    // The shared schema's audit head as this server last saw it; asking for it also follows the database.
    AuditHeadKeeper& KeptAuditHead() { return m_auditHead; }
    // On the manual clock: delivers what the database worker has done, so that a test sees it done when
    // its request is answered. Nothing waits on the real clock.
    void Settle();
    // An audit record in the project's trail (the shared schema's when `project` is empty), written on the
    // database worker.
    void Audit(int action, const CString& user, const CString& project, const CString& text1,
               const CString& text2 = CString(), const CString& text3 = CString());
    // The work that stores a signature given for an act before the act, on this server's node.
    SignedActs::Work Signing(const ActSignature& act, const CString& project) const
    {
        return SignedActs::Signing(act, project, m_options.context.node);
    }

    // A fault waiting for the next matching request.
    struct Fault
    {
        int kind = 0; // InstrumentServer::Fault
        QString op;   // empty: any request
        int code = 0;
        int delayMs = 0;
        int remaining = 0;
    };
    void AddFault(const Fault& fault) { m_faults.push_back(fault); }
    // Takes one use of the first fault for `op`, if any.
    std::optional<Fault> TakeFault(const QString& op);

protected:
    // What a previous run of the server left: its journals, then its saved state.
    bool TakeUp(QString* error) override;
    NodeSession* NewSession(std::unique_ptr<QIODevice> socket, const AcqPeer& peer) override;

private:
    QString journalFolder() const;
    void recoverJournals();

    AcqServerOptions m_options;
    StateFolderLock m_stateLock;
    StorageHealth m_storage;
    // Before what posts work to it: it finishes that work as the server ends.
    DatabaseWorker m_worker;
    PendingStores m_pending;
    ServerState m_state;
    AuditHeadKeeper m_auditHead;
    InstrumentBus m_bus;
    std::vector<Fault> m_faults;
    // Set as the server ends: the state saved last, with the running set to resume, is what a restart
    // takes up, not the bus as its systems are taken down.
    bool m_stopping = false;
};
