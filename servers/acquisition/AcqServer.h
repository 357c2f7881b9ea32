// The acquisition server: accepts client connections on TCP, checks the node credential, and hands each
// request to the instrument bus or to the system the client attached to. Faults can be injected for tests.
#pragma once

#include "InstrumentBus.h"
#include "PendingStores.h"
#include "ServerState.h"

#include <QString>
#include <QTcpServer>
#include <base/data/Password.h>
#include <memory>

class AcqSession;

struct AcqServerOptions
{
    QString address = QStringLiteral("127.0.0.1");
    quint16 port = 0;
    bool manualClock = false;
    Password credential;
    RunContext context;
};

class AcqServer : public QTcpServer
{
public:
    explicit AcqServer(AcqServerOptions options);
    ~AcqServer() override;

    // Takes up what a previous run of the server left (journals, then the saved state), then listens.
    bool Start(QString* error);
    // Saves the state when it changed (after every request and every step of a run).
    void SaveState() { m_state.Save(m_bus); }

    InstrumentBus& Bus() { return m_bus; }
    const Password& Credential() const { return m_options.credential; }
    bool IsManualClock() const { return m_options.manualClock; }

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

    // Sessions register so the server can end them before its bus goes.
    void AddSession(AcqSession* session) { m_sessions.push_back(session); }
    void RemoveSession(AcqSession* session) { std::erase(m_sessions, session); }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void recoverJournals();

    AcqServerOptions m_options;
    PendingStores m_pending;
    ServerState m_state;
    InstrumentBus m_bus;
    std::vector<Fault> m_faults;
    std::vector<AcqSession*> m_sessions;
};
