#include "TableFetch.h"

#include "Paging.h"
#include "ProjectTableQuery.h"
#include "RowArray.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <atomic>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <framework/core/IncomingCallGate.h>
#include <framework/ui/windows/CWinThread.h>
#include <utility>

std::function<void(const QString&, const std::atomic<bool>&)> TableFetch::beforeReading;

namespace {

struct State
{
    TableFetch::Request request;
    // The project's background session, held for the fetch so that the project closing meanwhile does not
    // close it under the worker.
    std::shared_ptr<SqlConnection> connection;
    std::unique_ptr<RowArray> rows;
    std::atomic<bool> stopped{false};
    int result = 0;
    int count = 0;
    int first = 1;
    std::vector<int> missing;
    QPointer<QEventLoop> loop;
};

// The fetch running now, and what comes back once it has unwound; the user-interface thread alone sets
// and reads them.
std::shared_ptr<State> g_running;
std::function<void()> g_afterStop;

UINT work(void* parameter)
{
    // The worker keeps its own reference: the state outlives it whatever the waiting side does.
    std::shared_ptr<State> state(*static_cast<std::shared_ptr<State>*>(parameter));
    delete static_cast<std::shared_ptr<State>*>(parameter);
    if (TableFetch::beforeReading)
        TableFetch::beforeReading(state->request.project, state->stopped);
    TableFetch::Request& request = state->request;
    SqlConnection& session = *state->connection;
    // The session outlives fetches: a Stop that came after the last one's statements must not end this
    // one's first. A Stop of this fetch is seen by its flag.
    session.TakeCancel();
    const ProjectTableQuery::WhereIds* where = request.restricted ? &request.where : nullptr;
    int rc = 0;
    // The step's ids are written in a transaction of their own: held open, it would keep the project's
    // writers waiting for as long as the session lives.
    if (where && !state->stopped.load())
        rc = session.Finish(ProjectTableQuery::LoadWhereIds(session, where->ids));
    ViewCatalogueEntry catalogue;
    if (rc == 0 && !state->stopped.load())
        rc = ProjectTableQuery::Catalogue(&session, request.filter.Type, request.schema,
                                          request.customColumns, catalogue);
    if (rc == 0 && !state->stopped.load())
        rc = ProjectTableQuery::MissingColumns(session, request.filter, request.schema, request.keyField,
                                               state->missing, &catalogue);
    if (rc == 0 && !state->stopped.load() && request.count)
        rc = ProjectTableQuery::Count(session, request.filter, request.schema, request.project, state->count,
                                      state->missing, where, &catalogue);
    state->first = request.first;
    if (request.count && request.toLastPage)
        state->first =
            Paging::LastFirstRow(state->count, ProjectTableQuery::ClampRowsPerPage(request.rowsPerPage));
    if (rc == 0 && !state->stopped.load())
        rc = ProjectTableQuery::FetchPage(session, request.filter, request.schema, request.project,
                                          state->first, request.rowsPerPage, *state->rows, state->missing,
                                          where, &catalogue);
    if (session.InTransaction())
        session.Rollback();
    state->result = state->stopped.load() ? TableFetch::kStopped : rc;
    // The waiting loop ends on the user-interface thread, after the result above is written.
    QMetaObject::invokeMethod(
        qApp,
        [state] {
            if (state->loop)
                state->loop->quit();
        },
        Qt::QueuedConnection);
    return 0;
}

} // namespace

int TableFetch::Run(const ProjectContext& context, const Request& request, RowArray& rows, int& count,
                    std::vector<int>* missing, int* first)
{
    auto state = std::make_shared<State>();
    state->request = request;
    if (const int rc = context.BackgroundConnection(state->connection))
        return rc;
    state->rows = std::make_unique<RowArray>(rows.Fields());
    QEventLoop loop;
    state->loop = &loop;
    // A program that quits does not wait for a long read.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, [] { TableFetch::Stop(); });
    auto* thread = new CWinThread(&work, new std::shared_ptr<State>(state));
    thread->m_bAutoDelete = FALSE;
    g_running = state;
    thread->CreateThread();
    // Ends when the worker has written its answer; the join below then orders its writes before ours. A
    // call served meanwhile would find the table between two fillings.
    const IncomingCallGate::Hold fetching;
    loop.exec();
    thread->WaitForExit();
    delete thread;
    g_running.reset();
    if (std::function<void()> then = std::exchange(g_afterStop, {}))
        QMetaObject::invokeMethod(qApp, std::move(then), Qt::QueuedConnection);
    if (state->result == 0) {
        rows.Take(*state->rows);
        if (request.count)
            count = state->count;
        if (missing)
            *missing = std::move(state->missing);
        if (first)
            *first = state->first;
    }
    return state->result;
}

void TableFetch::Stop()
{
    if (g_running) {
        g_running->stopped.store(true);
        g_running->connection->Cancel();
    }
}

void TableFetch::StopAndThen(std::function<void()> then)
{
    if (!g_running)
        return then();
    g_afterStop = std::move(then);
    Stop();
}

bool TableFetch::IsRunning()
{
    return g_running != nullptr;
}
