#include "DatabaseWorker.h"

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// How long a server that ends waits for the database work still queued.
constexpr auto kFinishWait = std::chrono::seconds(20);

} // namespace

// Shared with the thread, so that a thread left behind in a frozen database touches nothing freed.
struct DatabaseWorker::Queue
{
    explicit Queue(SqlDatabaseLocation database) : connections(std::move(database)) {}

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<Work> jobs;
    bool busy = false;
    bool stopping = false;
    QObject* mailbox = nullptr; // the worker, until it gives up on a thread that does not finish
    std::atomic<int> undelivered{0};
    ProjectConnections connections;
    std::thread thread;

    void run()
    {
        for (;;) {
            Work job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (jobs.empty() || !mailbox)
                    return; // stopping with nothing left, or given up on
                job = std::move(jobs.front());
                jobs.pop_front();
                busy = true;
            }
            job(connections);
            std::lock_guard lock(mutex);
            busy = false;
            finished.notify_all();
        }
    }
};

DatabaseWorker::DatabaseWorker(SqlDatabaseLocation database, bool runInline)
    : m_queue(std::make_shared<Queue>(std::move(database)))
{
    m_queue->mailbox = this;
    if (!runInline)
        m_queue->thread = std::thread([queue = m_queue] { queue->run(); });
}

DatabaseWorker::~DatabaseWorker()
{
    if (!m_queue->thread.joinable())
        return;
    std::unique_lock lock(m_queue->mutex);
    m_queue->stopping = true;
    m_queue->wake.notify_all();
    const bool done = m_queue->finished.wait_for(lock, kFinishWait,
                                                 [this] { return m_queue->jobs.empty() && !m_queue->busy; });
    if (!done) {
        std::fprintf(stderr, "kestrawn-acqd: the database does not answer; the work left for it is in the "
                             "journals and is stored at the next start\n");
        m_queue->mailbox = nullptr;
        lock.unlock();
        m_queue->thread.detach();
        return;
    }
    lock.unlock();
    m_queue->thread.join();
}

void DatabaseWorker::Post(Work work)
{
    if (!m_queue->thread.joinable()) {
        work(m_queue->connections);
        return;
    }
    std::lock_guard lock(m_queue->mutex);
    m_queue->jobs.push_back(std::move(work));
    m_queue->wake.notify_one();
}

void DatabaseWorker::deliver(const std::shared_ptr<Queue>& queue, std::function<void()> call)
{
    // Under the lock the worker cannot go while the call is posted to it.
    std::lock_guard lock(queue->mutex);
    if (!queue->mailbox)
        return;
    ++queue->undelivered;
    QMetaObject::invokeMethod(
        queue->mailbox,
        [queue, call = std::move(call)] {
            --queue->undelivered;
            call();
        },
        Qt::QueuedConnection);
}

void DatabaseWorker::Settle()
{
    while (m_queue->undelivered > 0)
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}
