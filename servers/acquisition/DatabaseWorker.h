// The acquisition server's database work, off its event loop: jobs run one after the other on a thread of
// their own, with the project connections the worker keeps there, and what they found comes back to the
// event loop. Status, pause and stop are so answered while the database is slow, locked or frozen, and
// the run goes on in memory and in its journal meanwhile.
//
// On the manual clock (tests) a job runs at once, on the event loop's thread: its result still comes back
// through the event loop, which the clock's steps and the server's answers deliver, so a test sees the
// work a request or a clock step caused done when that is answered.
#pragma once

#include "ProjectConnections.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class DatabaseWorker : public QObject
{
public:
    using Work = std::function<void(ProjectConnections&)>;

    // `runInline`: each job at once, on the caller's thread.
    DatabaseWorker(SqlDatabaseLocation database, bool runInline);
    // Finishes the jobs queued (a bounded wait: a frozen database may keep one for ever; what such a job
    // stores is in its journal too).
    ~DatabaseWorker() override;
    DatabaseWorker(const DatabaseWorker&) = delete;
    DatabaseWorker& operator=(const DatabaseWorker&) = delete;

    void Post(Work work);
    // Delivers the results of jobs that ran inline until none is left to deliver.
    void Settle();
    // Runs `work` on the worker, then `done` with its result on the event loop, unless `context` is gone.
    template <class R>
    void Run(QObject* context, std::function<R(ProjectConnections&)> work, std::function<void(R)> done)
    {
        Post([queue = m_queue, guard = QPointer<QObject>(context), work = std::move(work),
              done = std::move(done)](ProjectConnections& connections) {
            deliver(queue, [guard, done, result = std::make_shared<R>(work(connections))] {
                if (guard)
                    done(std::move(*result));
            });
        });
    }

private:
    struct Queue;
    // Posts `call` to the event loop's thread, unless the worker is gone.
    static void deliver(const std::shared_ptr<Queue>& queue, std::function<void()> call);

    std::shared_ptr<Queue> m_queue;
};
