#include "AcqServer.h"

#include "AcqSession.h"
#include "LocalListener.h"
#include "NodeUser.h"
#include "TcpListener.h"
#include "UseConnection.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTcpSocket>
#include <base/data/AuditorBase.h>
#include <cstdio>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/DemoSystem.h>
#include <unistd.h>

namespace {

// Connections one peer, and all peers together, may hold; more are closed as they come.
constexpr std::size_t kMaxConnectionsPerPeer = 32;
constexpr std::size_t kMaxConnections = 256;

RunContext serverContext(RunContext context, PendingStores* pending, std::function<void()> stateChanged)
{
    context.pending = pending;
    context.stateChanged = std::move(stateChanged);
    return context;
}

// The demonstration instruments as a system of the given name, on line.
int putDemoSystem(InstrumentBus& bus, const QString& name)
{
    ChromSysConfig config{CString(name), CString()};
    config.instruments = DemoSystem::Instruments(CString(name));
    for (const InstConfig& instrument : config.instruments)
        if (const int rc = bus.AddInstrument(instrument); rc != ACQ_OK)
            return rc;
    if (const int rc = bus.SaveSystem(config); rc != ACQ_OK)
        return rc;
    return bus.BringOnLine(name);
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
    SaveState();
    m_stopping = true;
    m_local.reset();
    m_tcp.reset();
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
    if (!m_options.demoSystem.isEmpty() && m_bus.System(m_options.demoSystem) == nullptr) {
        if (const int rc = putDemoSystem(m_bus, m_options.demoSystem); rc != ACQ_OK) {
            *error = QStringLiteral("the system %1 cannot be put on the bus (%2)")
                         .arg(m_options.demoSystem)
                         .arg(rc);
            return false;
        }
    }
    m_bus.SetBusStatus(m_options.busStatus);
    if (!m_key.Derive(m_options.credential, error))
        return false;
    m_local = std::make_unique<LocalListener>([this](int fd, uid_t uid) {
        auto socket = std::make_unique<QLocalSocket>();
        if (!socket->setSocketDescriptor(fd)) {
            ::close(fd);
            return;
        }
        accept(std::move(socket), AcqPeer{true, uid, {}});
    });
    if (!m_local->Listen(m_options.socketPath, m_options.socketGroup, error))
        return false;
    if (!m_options.tcp)
        return true;
    m_tcp = std::make_unique<TcpListener>([this](qintptr fd, const QHostAddress& address) {
        auto socket = std::make_unique<QTcpSocket>();
        if (!socket->setSocketDescriptor(fd)) {
            ::close(int(fd));
            return;
        }
        accept(std::move(socket), AcqPeer{false, uid_t(-1), address.toString()});
    });
    QHostAddress address;
    if (!address.setAddress(m_options.address)) {
        *error = QStringLiteral("not an address: %1").arg(m_options.address);
        return false;
    }
    if (!m_tcp->listen(address, m_options.port)) {
        *error = m_tcp->errorString();
        return false;
    }
    return true;
}

quint16 AcqServer::TcpPort() const
{
    return m_tcp ? m_tcp->serverPort() : 0;
}

void AcqServer::accept(std::unique_ptr<QIODevice> socket, const AcqPeer& peer)
{
    const QString key = peer.Key();
    const auto samePeer = std::count_if(m_sessions.begin(), m_sessions.end(),
                                        [&key](const AcqSession* s) { return s->Peer().Key() == key; });
    if (m_sessions.size() >= kMaxConnections || std::size_t(samePeer) >= kMaxConnectionsPerPeer)
        return; // the socket closes as it goes
    // The session owns the socket and deletes itself when the peer goes.
    m_sessions.push_back(new AcqSession(*this, std::move(socket), peer));
}

void AcqServer::RemoveSession(AcqSession* session)
{
    std::erase(m_sessions, session);
}

AcqProof::Challenge AcqServer::NewChallenge() const
{
    return m_key.NewChallenge();
}

bool AcqServer::CheckProof(const AcqProof::Challenge& challenge, const QByteArray& proof) const
{
    return m_key.Check(challenge, proof);
}

bool AcqServer::IsPrivileged(const AcqPeer& peer) const
{
    return peer.local && (peer.uid == ::geteuid() || peer.uid == 0);
}

int AcqServer::ActingUser(const CString& user, const QString& ticket, const QByteArray& nonce,
                          const QByteArray& proof, const CString& project, CString& name) const
{
    return NodeUser::Acting(m_options.context.database, user, ticket, nonce, proof, project, name);
}

void AcqServer::Audit(int action, const CString& user, const CString& project, const CString& text1,
                      const CString& text2)
{
    std::unique_ptr<SqlConnection> db;
    int rc = SqlConnection::Open(m_options.context.database, project.toQString(), db);
    if (rc == 0) {
        AuditRecord record;
        record.action = action;
        record.user = user;
        record.station = CString(m_options.context.node);
        record.project = project;
        record.text1 = text1;
        record.text2 = text2;
        rc = AuditorBase::Write(*db, record);
    }
    if (rc != 0)
        std::fprintf(stderr, "kestrawn-acqd: the audit record %d of %s cannot be written (%d)\n", action,
                     user.GetString(), rc);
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
