/*
 * Holds an acquisition server together: one worker takes the database jobs, and the instrument bus
 * is given pointers to that worker, to the pending stores and to the storage health, plus a
 * callback that saves the state. TakeUp brings back what the state folder holds before it sets the
 * bus status. Audit posts its record to the worker, so its caller does not learn of a database
 * failure.
 */
#include "AcqServer.h"

#include "AcqSession.h"
#include "ServerFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <base/data/AuditorBase.h>
#include <base/data/SqlConnection.h>
#include <cstdio>
#include <framework/core/FrameworkClock.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/DemoSystem.h>
#include <unistd.h>

namespace {

RunContext serverContext(RunContext context, DatabaseWorker* worker, PendingStores* pending,
                         StorageHealth* storage, std::function<void()> stateChanged)
{
    context.worker = worker;
    context.pending = pending;
    context.storage = storage;
    context.stateChanged = std::move(stateChanged);
    return context;
}

// The demonstration instruments, or the preparative ones with the fraction collector, as a system of the
// given name, on line.
int putDemoSystem(InstrumentBus& bus, const QString& name, bool collector)
{
    ChromSysConfig config{CString(name), CString()};
    config.instruments =
        collector ? DemoSystem::CollectorInstruments(CString(name)) : DemoSystem::Instruments(CString(name));
    // The instruments go on the bus first, then the system that lists them, which is then brought
    // on line; the first status other than ACQ_OK ends this and is answered.
    for (const InstConfig& instrument : config.instruments)
        if (const int rc = bus.AddInstrument(instrument); rc != ACQ_OK)
            return rc;
    if (const int rc = bus.SaveSystem(config); rc != ACQ_OK)
        return rc;
    return bus.BringOnLine(name);
}

} // namespace

AcqServer::AcqServer(AcqServerOptions options)
    : NodeServer(options.connections), m_options(std::move(options)),
      m_worker(m_options.context.database, m_options.manualClock),
      m_pending(m_worker, m_options.context.node), m_state(m_options.context.stateFolder, &m_storage),
      m_auditHead(m_options.context.stateFolder, m_options.context.database, m_worker),
      m_bus(serverContext(m_options.context, &m_worker, &m_pending, &m_storage, [this] { SaveState(); }))
{
    // A clock step delivers the results of the database work its ticks caused before it moves on.
    if (m_options.manualClock)
        FrameworkClock::instance().setDeliverer([this] {
            QCoreApplication::sendPostedEvents();
            Settle();
        });
}

AcqServer::~AcqServer()
{
    // The clock is shared by the process and its deliverer captures this server, so it is taken
    // off before the server goes.
    if (m_options.manualClock)
        FrameworkClock::instance().setDeliverer({});
    // The state is saved before the sessions end, so this save still shows the systems as they
    // were with their users.
    SaveState();
    m_stopping = true;
    // Sessions leave their systems' user lists, so they go while the bus is still there.
    EndSessions();
}

QString AcqServer::journalFolder() const
{
    return QDir(m_options.context.stateFolder).filePath(QStringLiteral("journal"));
}

void AcqServer::recoverJournals()
{
    const QDir folder(journalFolder());
    for (const QString& name : folder.entryList({QStringLiteral("*.kwj")}, QDir::Files, QDir::Name))
        m_pending.Store(folder.filePath(name));
}

bool AcqServer::TakeUp(QString* error)
{
    // Nothing in the state folder is read until it has been taken. The journals are handed over
    // before the bus is restored; without a state folder nothing is restored.
    if (!m_options.context.stateFolder.isEmpty()) {
        *error = m_stateLock.Take(m_options.context.stateFolder, SocketPath());
        if (error->isEmpty())
            *error = ServerFolder::Take(journalFolder(), 0700, 0077);
        if (!error->isEmpty())
            return false;
        recoverJournals();
        m_state.Restore(m_bus);
        m_auditHead.Load();
        m_auditHead.Follow(this);
    }
    // Tested after the restore, so a system of that name that came back with the saved state is
    // not put on the bus again.
    if (!m_options.demoSystem.isEmpty() && m_bus.System(m_options.demoSystem) == nullptr) {
        if (const int rc = putDemoSystem(m_bus, m_options.demoSystem, m_options.demoCollector);
            rc != ACQ_OK) {
            *error = QStringLiteral("the system %1 cannot be put on the bus (%2)")
                         .arg(m_options.demoSystem)
                         .arg(rc);
            return false;
        }
    }
    m_bus.SetBusStatus(m_options.busStatus);
    return true;
}

NodeSession* AcqServer::NewSession(std::unique_ptr<QIODevice> socket, const AcqPeer& peer)
{
    return new AcqSession(*this, std::move(socket), peer);
}

void AcqServer::Settle()
{
    if (m_options.manualClock)
        m_worker.Settle();
}

void AcqServer::Audit(int action, const CString& user, const CString& project, const CString& text1,
                      const CString& text2, const CString& text3)
{
    AuditRecord record;
    record.action = action;
    record.user = user;
    record.station = CString(m_options.context.node);
    record.project = project;
    record.text1 = text1;
    record.text2 = text2;
    record.text3 = text3;
    // The job holds its own copy of the record, so it does not depend on this call's arguments
    // still being there. A failed write also drops the project's connection; a failure to connect
    // or to write is printed.
    m_worker.Post([record](ProjectConnections& connections) {
        int rc = 0;
        const QString project = record.project.toQString();
        if (SqlConnection* db = connections.Project(project, &rc);
            db && (rc = AuditorBase::Write(*db, record)) != 0)
            connections.Drop(project);
        if (rc != 0)
            std::fprintf(stderr, "kestrawn-acqd: the audit record %d of %s cannot be written (%d)\n",
                         record.action, record.user.GetString(), rc);
    });
    // Only a record without a project has the audit head follow on, and its write has been posted
    // by then.
    if (record.project.IsEmpty())
        m_auditHead.Follow(this);
}

// Answers the first fault in the list whose `op` is empty or equal to this one. A fault with
// `remaining` 2 is answered twice and then erased; it is copied first, as the erase destroys the
// entry.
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
