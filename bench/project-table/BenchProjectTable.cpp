// How fast a project table pages through 100,000 injections: the first page of 1,000 rows with its count,
// the next page and the last page (each under 100 ms), a view-as step over 10,000 ids (under 200 ms), and
// how soon Stop ends a running count (under 50 ms). SQLite always; PostgreSQL too when KW_BENCH_PG_DATABASE
// names an empty database reachable with libpq's defaults (PGHOST, PGPORT, PGUSER). Making the data is
// outside the timing; the summary after the benchmarks says whether each median meets its goal.
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <base/data/LabDatabase.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <bench/BenchMedian.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <model/data/ViewFilter.h>
#include <project/tables/ProjectTableQuery.h>
#include <project/tables/RowArray.h>
#include <thread>

namespace {

constexpr int kInjections = 100'000;
constexpr int kSets = 1'000;
constexpr int kRowsPerPage = 1'000;
constexpr double kPageGoalMs = 100.0;
constexpr double kStopGoalMs = 50.0;
constexpr int kViewAsIds = 10'000;
constexpr double kViewAsGoalMs = 200.0;
constexpr int kInjectionId = 29979;
constexpr int kSetName = 30352;

struct Database
{
    QTemporaryDir folder;
    SqlDatabaseLocation location;
    std::unique_ptr<SqlConnection> shared;
    std::unique_ptr<SqlConnection> project;
    ViewFilter filter;

    explicit Database(const SqlDatabaseLocation& where) : location(where)
    {
        if (LabDatabase::Create(location, shared) != 0 || ProjectBase::Create(*shared, "BENCH", {}) != 0 ||
            SqlConnection::Open(location, QStringLiteral("BENCH"), project) != 0)
            std::abort();
        fill();
        filter.Type = 11;
        filter.columns = {kInjectionId, kSetName};
    }

    void insert(const char* sql, qint64 id, const QVariant& value)
    {
        SqlCursor cursor(false, project.get());
        if (cursor.Execute(sql, {{"id", id}, {"value", value}}) != 0)
            std::abort();
    }

    void fill()
    {
        for (qint64 set = 1; set <= kSets; ++set)
            insert("INSERT INTO SAMPLESET (ID, NAME) VALUES (:id, :value)", set,
                   QStringLiteral("Set %1").arg(set));
        for (qint64 n = 1; n <= kInjections; ++n)
            insert("INSERT INTO INJECTION (ID, SAMPLESET_ID) VALUES (:id, :value)", kSets + n,
                   1 + (n - 1) % kSets);
        if (project->Commit() != 0)
            std::abort();
    }

    int page(int first, bool count)
    {
        int rows = 0;
        if (count && ProjectTableQuery::Count(*project, filter, "BENCH", "BENCH", rows) != 0)
            std::abort();
        FieldDefs fields;
        ProjectTableQuery::Columns(filter, fields);
        RowArray fetched(fields);
        if (ProjectTableQuery::FetchPage(*project, filter, "BENCH", "BENCH", first, kRowsPerPage, fetched) !=
                0 ||
            fetched.Size() != kRowsPerPage)
            std::abort();
        return rows;
    }

    // A view-as step over 10,000 of the injections: the ids loaded, counted and the first page fetched.
    void viewAs()
    {
        Ids ids;
        for (qint64 n = 1; n <= kInjections; n += kInjections / kViewAsIds)
            ids.push_back(IDENT(kSets + n));
        const ProjectTableQuery::WhereIds where{"INJECTION.ID", ids};
        int rows = 0;
        FieldDefs fields;
        ProjectTableQuery::Columns(filter, fields);
        RowArray fetched(fields);
        if (ProjectTableQuery::LoadWhereIds(*project, ids) != 0 ||
            ProjectTableQuery::Count(*project, filter, "BENCH", "BENCH", rows, {}, &where) != 0 ||
            rows != kViewAsIds ||
            ProjectTableQuery::FetchPage(*project, filter, "BENCH", "BENCH", 1, kRowsPerPage, fetched, {},
                                         &where) != 0)
            std::abort();
    }

    // From Stop (the flag and the session's cancel, as the table's Stop does) to the count's return.
    double stopDuringCount()
    {
        std::atomic<bool> stopped{false};
        std::atomic<bool> counting{false};
        std::thread worker([&] {
            while (!stopped.load()) {
                counting = true;
                int rows = 0;
                ProjectTableQuery::Count(*project, filter, "BENCH", "BENCH", rows);
            }
        });
        while (!counting.load())
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        const auto start = std::chrono::steady_clock::now();
        stopped = true;
        project->Cancel();
        worker.join();
        project->TakeCancel();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

std::vector<std::unique_ptr<Database>>& databases()
{
    static std::vector<std::unique_ptr<Database>> all;
    return all;
}

const char* backendName(const Database& db)
{
    return db.location.backend == SqlDatabaseLocation::Backend::SQLite ? "SQLite" : "PostgreSQL";
}

void report(const char* what, const Database& db, double median, double goal)
{
    std::printf("%-34s %-10s median %7.2f ms (goal <= %.0f ms: %s)\n", what, backendName(db), median, goal,
                median <= goal ? "met" : "NOT MET");
}

void summary()
{
    std::printf("\n%d injections, %d rows per page\n", kInjections, kRowsPerPage);
    for (const auto& db : databases()) {
        report("first page with its count", *db, timing::medianMs(11, [&] { db->page(1, true); }), kPageGoalMs);
        report("next page", *db, timing::medianMs(11, [&] { db->page(kRowsPerPage + 1, false); }), kPageGoalMs);
        report("last page", *db, timing::medianMs(11, [&] { db->page(kInjections - kRowsPerPage + 1, false); }),
               kPageGoalMs);
        report("view-as over 10,000 ids", *db, timing::medianMs(11, [&] { db->viewAs(); }), kViewAsGoalMs);
        std::vector<double> stops;
        for (int i = 0; i < 11; ++i)
            stops.push_back(db->stopDuringCount());
        std::sort(stops.begin(), stops.end());
        report("Stop during a count", *db, stops[stops.size() / 2], kStopGoalMs);
    }
}

void firstPage(benchmark::State& state)
{
    Database& db = *databases()[size_t(state.range(0))];
    for (auto _ : state)
        benchmark::DoNotOptimize(db.page(1, true));
}

void lastPage(benchmark::State& state)
{
    Database& db = *databases()[size_t(state.range(0))];
    for (auto _ : state)
        benchmark::DoNotOptimize(db.page(kInjections - kRowsPerPage + 1, false));
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir folder;
    databases().push_back(std::make_unique<Database>(SqlDatabaseLocation::SQLiteFolder(folder.path())));
    if (const char* name = std::getenv("KW_BENCH_PG_DATABASE"); name && *name) {
        SqlDatabaseLocation pg;
        pg.backend = SqlDatabaseLocation::Backend::PostgreSQL;
        pg.database = QString::fromLocal8Bit(name);
        databases().push_back(std::make_unique<Database>(pg));
    } else {
        std::printf("PostgreSQL left out: set KW_BENCH_PG_DATABASE to an empty database to include it\n");
    }
    for (size_t i = 0; i < databases().size(); ++i) {
        benchmark::RegisterBenchmark((std::string("firstPage/") + backendName(*databases()[i])).c_str(),
                                     firstPage)
            ->Arg(int(i))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("lastPage/") + backendName(*databases()[i])).c_str(),
                                     lastPage)
            ->Arg(int(i))
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary();
    databases().clear();
    return 0;
}
