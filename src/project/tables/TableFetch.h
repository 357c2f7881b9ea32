// A project table's page fetched on a worker thread with the project's background session, so that Stop can
// end a long count or fetch. The user-interface thread waits in a local event loop that the worker's end
// quits, and touches the rows only after the worker has finished; the state both share lives on the heap
// as long as either needs it.
#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <model/data/ViewFilter.h>
#include <project/tables/ProjectTableQuery.h>
#include <vector>

class ProjectContext;
class RowArray;

class TableFetch
{
public:
    // The answer of a fetch that Stop ended.
    static constexpr int kStopped = 99;
    // The answer of a table that was asked for rows while a fetch was running.
    static constexpr int kBusy = 98;

    struct Request
    {
        ViewFilter filter;
        QString schema;
        QString project;
        int first = 1;
        int rowsPerPage = 0;
        bool count = true;
        // The key's column is never read as missing: without it the rows are not the table's.
        int keyField = 0;
        // A view-as step's ids, when `restricted`.
        bool restricted = false;
        ProjectTableQuery::WhereIds where;
        // A counted view-as step starts on the last page of its rows rather than on `first`.
        bool toLastPage = false;
        // The custom fields the window shows (ProjectTableQuery::CustomColumns), found in this project by
        // name.
        FieldDefs customColumns;
    };

    // Counts (when asked) and fetches the page into `rows`; 0, kStopped, or the database's code. The
    // filter's columns that the project lacks read as empty and are named in `missing`; `first` receives
    // the first row of the page fetched.
    static int Run(const ProjectContext& context, const Request& request, RowArray& rows, int& count,
                   std::vector<int>* missing = nullptr, int* first = nullptr);
    // Ends the running fetch, if any, from the user-interface thread.
    static void Stop();
    // Ends the running fetch and, once its local loop has unwound, runs `then` from the event loop: what
    // must not happen under a waiting fetch (the program closing) comes back this way.
    static void StopAndThen(std::function<void()> then);
    static bool IsRunning();

    // For tests: runs on the worker before it reads the project's rows, with the stop flag to watch.
    static std::function<void(const QString& project, const std::atomic<bool>& stopped)> beforeReading;
};
