#include "ProcServer.h"

#include "LocalListener.h"
#include "ProcSession.h"
#include "TcpListener.h"

#include <QLocalSocket>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>
#include <model/data/ProcSrvReq.h>
#include <model/data/acquisition/AcqStatus.h>
#include <unistd.h>

namespace {

// Connections one peer, and all peers together, may hold; more are closed as they come.
constexpr std::size_t kProcMaxConnectionsPerPeer = 32;
constexpr std::size_t kProcMaxConnections = 256;

} // namespace

ProcServer::ProcServer(ProcServerOptions options)
    : m_options(std::move(options)), m_queue(m_options.database, m_options.node),
      m_runner(m_options.database, m_options.node)
{
}

ProcServer::~ProcServer()
{
    m_local.reset();
    m_tcp.reset();
    const std::vector<ProcSession*> sessions = m_sessions;
    for (ProcSession* session : sessions)
        delete session;
}

bool ProcServer::Start(QString* error)
{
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
    // What a stopped server left waiting or running goes first.
    scheduleRun();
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

quint16 ProcServer::TcpPort() const
{
    return m_tcp ? m_tcp->serverPort() : 0;
}

bool ProcServer::IsPrivileged(const AcqPeer& peer) const
{
    return peer.local && (peer.uid == ::geteuid() || peer.uid == 0);
}

void ProcServer::accept(std::unique_ptr<QIODevice> socket, const AcqPeer& peer)
{
    const QString key = peer.Key();
    const auto samePeer = std::count_if(m_sessions.begin(), m_sessions.end(),
                                        [&key](const ProcSession* s) { return s->Peer().Key() == key; });
    if (m_sessions.size() >= kProcMaxConnections || std::size_t(samePeer) >= kProcMaxConnectionsPerPeer)
        return;
    m_sessions.push_back(new ProcSession(*this, std::move(socket), peer));
}

void ProcServer::RemoveSession(ProcSession* session)
{
    std::erase(m_sessions, session);
}

int ProcServer::Queue(const CString& user, const CString& project, const CString& comment,
                      const QCborMap& request)
{
    qint64 id = 0;
    const int rc = m_queue.Add(user, project, comment, request, id);
    if (rc == 0)
        scheduleRun();
    return rc;
}

void ProcServer::scheduleRun()
{
    // Requests run after the answer that queued them has gone, one per turn of the event loop, so that
    // clients are answered while a long queue is worked off.
    if (m_runScheduled)
        return;
    m_runScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_runScheduled = false;
        runNext();
    });
}

void ProcServer::runNext()
{
    ProcQueue::Entry entry;
    if (m_queue.Next(entry) != 0)
        return;
    if (m_queue.SetState(entry.id, ProcQueue::kRunning, 0) != 0)
        return; // the database will be tried again with the next request
    ProcSrvReq request;
    int status = ACQ_BAD_MESSAGE;
    if (ProcSrvReq::FromCbor(entry.request, request))
        status = m_runner.Run(request, entry.user);
    if (m_queue.SetState(entry.id, status == 0 ? ProcQueue::kDone : ProcQueue::kFailed, status) != 0)
        std::fprintf(stderr, "kestrawn-procd: request %lld finished (%d) but cannot be marked so\n",
                     static_cast<long long>(entry.id), status);
    scheduleRun();
}
