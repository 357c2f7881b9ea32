/*
 * Queues the database work of one injection as jobs that share a State, which they keep alive even
 * when the writer itself is gone. Begin, Write and End all go through State::write, which finds
 * the project's connection, makes the rows still lacking and then stores the values. The order of
 * the jobs carries the logic: End comes last and makes the writes still waiting before it
 * pointless.
 */
#include "InjectionWriter.h"

#include "DatabaseWorker.h"
#include "InjectionJournal.h"
#include "InjectionStore.h"
#include "UseConnection.h"

#include <QFile>
#include <base/data/SqlConnection.h>
#include <mutex>
#include <optional>

// Touched by the worker's jobs, one after the other; only `latest` and `ended` are shared with the event
// loop, under the mutex.
struct InjectionWriter::State
{
    InjectionRecord record;
    std::shared_ptr<InjectionJournal> journal;
    std::mutex mutex;
    std::optional<Values> latest; // the data a queued write takes
    bool ended = false;           // the last write is queued: earlier ones have nothing left to do

    int ensureRows()
    {
        if (record.HasRows())
            return 0;
        const int rc = InjectionStore::EnsureRows(record);
        // Done after a failure too, so that the ids of rows made before it reach the journal.
        if (journal)
            journal->AppendIds(record);
        return rc;
    }

    // Null `values` makes the rows only, and `status` is then not used. Any failure after the
    // connection was obtained drops it, so the next job asks for it afresh.
    int write(ProjectConnections& connections, const Values* values, int status)
    {
        int rc = 0;
        SqlConnection* db = connections.Project(record.project, &rc);
        if (!db)
            return rc;
        UseConnection use(db);
        rc = ensureRows();
        if (rc == 0 && values)
            rc = InjectionStore::WriteData(
                record, [values](std::size_t k) -> const std::vector<double>& { return (*values)[k]; },
                status);
        if (rc != 0)
            connections.Drop(record.project);
        return rc;
    }
};

InjectionWriter::InjectionWriter(DatabaseWorker& worker, InjectionRecord record,
                                 std::shared_ptr<InjectionJournal> journal)
    : m_state(std::make_shared<State>()), m_worker(worker)
{
    m_state->record = std::move(record);
    m_state->journal = std::move(journal);
}

InjectionWriter::~InjectionWriter() = default;

void InjectionWriter::Begin(QObject* context, std::function<void(int)> done)
{
    m_worker.Run<int>(
        context, [state = m_state](ProjectConnections& c) { return state->write(c, nullptr, 0); },
        std::move(done));
}

// At most one write waits. A call that finds one hands over its values and returns, and its own
// `done` is not called; the waiting write reports through the `done` it was queued with.
void InjectionWriter::Write(QObject* context, Values values, std::function<void(int)> done)
{
    {
        std::lock_guard lock(m_state->mutex);
        const bool queued = m_state->latest.has_value();
        m_state->latest = std::move(values);
        if (queued)
            return; // the write that waits takes these instead
    }
    m_worker.Run<int>(
        context,
        [state = m_state](ProjectConnections& c) {
            std::optional<Values> values;
            {
                std::lock_guard lock(state->mutex);
                // Emptying `latest` lets the next call queue a new job. It is filled here, since a
                // job is queued only when it was empty and only a job empties it.
                values.swap(state->latest);
                if (state->ended)
                    return 0;
            }
            return state->write(c, &*values, ChromStatus::kBeingAcquired);
        },
        std::move(done));
}

void InjectionWriter::End(QObject* context, Values values, int status, std::function<void(Ended)> done)
{
    {
        // Set before the job is queued, so a write still waiting returns 0 and leaves its data to
        // this one.
        std::lock_guard lock(m_state->mutex);
        m_state->ended = true;
    }
    m_worker.Run<Ended>(
        context,
        [state = m_state, values = std::move(values), status](ProjectConnections& c) {
            Ended ended;
            ended.rc = state->write(c, &values, status);
            // A partial set of ids is not reported: chromIds stays empty unless every row was
            // made.
            if (state->record.HasRows())
                for (const RecordTrace& t : state->record.traces)
                    ended.chromIds.push_back(t.chromId);
            if (state->journal) {
                ended.journal = state->journal->Path();
                state->journal->Close();
                if (ended.rc == 0)
                    QFile::remove(ended.journal);
            }
            return ended;
        },
        std::move(done));
}
