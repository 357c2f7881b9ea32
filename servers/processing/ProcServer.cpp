#include "ProcServer.h"

#include "ProcSession.h"

#include <QIODevice>
#include <QTimer>
#include <cstdio>
#include <model/data/ProcSrvReq.h>
#include <model/data/acquisition/AcqStatus.h>

ProcServer::ProcServer(ProcServerOptions options)
    : NodeServer(options.connections), m_options(std::move(options)),
      m_queue(m_options.database, m_options.node), m_runner(m_options.database, m_options.node)
{
}

ProcServer::~ProcServer()
{
    EndSessions();
}

bool ProcServer::TakeUp(QString*)
{
    // What a stopped server left waiting or running goes first.
    scheduleRun();
    return true;
}

NodeSession* ProcServer::NewSession(std::unique_ptr<QIODevice> socket, const AcqPeer& peer)
{
    return new ProcSession(*this, std::move(socket), peer);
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
