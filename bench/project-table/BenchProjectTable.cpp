// How fast the project window opens its tables, on the path the window takes: the default view filter of
// the injection, channel and result tables over 100,000 rows each, counted and its first page of 1,000
// rows fetched by the table's background fetch on the project's background session ,
// and the injection table of a project of 1,000,000 injections. The rows
// held stay one page whatever the table's size: the summary shows the resident memory before and after
// the large table's pages. Also on that path: the next and the last page and a view-as step over 10,000 ids;
// and how soon Stop ends a running count.
//
// SQLite always; PostgreSQL too when KW_BENCH_PG_DATABASE names an empty database reachable with libpq's
// defaults (PGHOST, PGPORT, PGUSER). Making the data is outside the timing; the summary after the
// benchmarks gives each median against its goal (bench/goals.txt).
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <base/data/LabDatabase.h>
#include <base/data/Password.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/User.h>
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <model/data/ViewFilter.h>
#include <project/tables/ProjectTableQuery.h>
#include <project/tables/RowArray.h>
#include <project/tables/TableFetch.h>
#include <project/tables/TableIdentity.h>
#include <thread>

namespace {

constexpr int kRows = 100'000;
constexpr int kLargeRows = 1'000'000;
constexpr int kSets = 1'000;
constexpr int kRowsPerPage = 1'000;
constexpr int kViewAsIds = 10'000;

// The tables the window opens most, by view type.
struct Table
{
    const char* name;
    int viewType;
};
constexpr Table kInjections{"injections", 11};
constexpr Table kChannels{"channels", 2};
constexpr Table kResults{"results", 5};

const char* const kAdminPassword = "BenchAdmin1";
const char* const kChemistPassword = "BenchChem1";

void run(SqlConnection& connection, const QString& sql)
{
    SqlCursor cursor(false, &connection);
    if (cursor.Execute(sql) != 0)
        std::abort();
}

// `count` rows numbered from 1 as `n`, made by the database itself.
QString numbered(int count, const QString& select)
{
    return QStringLiteral(
               "WITH RECURSIVE N(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM N WHERE n < %1) %2 FROM N")
        .arg(count)
        .arg(select);
}

// Sets, then per set the injections in turn; each injection has one channel and that channel one result.
// Ids: sets 1-1000, injections from 10,000,000, channels from 20,000,000, results from 30,000,000.
void fill(SqlConnection& project, int injections, bool channelsAndResults)
{
    run(project, QStringLiteral("INSERT INTO SAMPLESET (ID, NAME) ") +
                     numbered(kSets, QStringLiteral("SELECT n, 'Set ' || n")));
    run(project,
        QStringLiteral("INSERT INTO INJECTION (ID, SAMPLESET_ID, INJ_NUM) ") +
            numbered(injections, QStringLiteral("SELECT 10000000 + n, 1 + (n - 1) % %1, 1").arg(kSets)));
    if (channelsAndResults) {
        run(project,
            QStringLiteral("INSERT INTO CHROMATOGRAM (ID, INJ_ID, SAMPLESET_ID, CHANNEL, DATATYPE) ") +
                numbered(injections, QStringLiteral("SELECT 20000000 + n, 10000000 + n, "
                                                    "1 + (n - 1) % %1, 'UV 254', 1")
                                         .arg(kSets)));
        run(project,
            QStringLiteral("INSERT INTO RESULT (ID, CHROM_ID, INJ_ID, SAMPLESET_ID, CHANNEL, PROCESSED) ") +
                numbered(injections, QStringLiteral("SELECT 30000000 + n, 20000000 + n, 10000000 + n, "
                                                    "1 + (n - 1) % %1, 'UV 254', CURRENT_TIMESTAMP")
                                         .arg(kSets)));
    }
    if (project.Commit() != 0)
        std::abort();
}

struct Lab
{
    QTemporaryDir folder;
    SqlDatabaseLocation location;
    std::unique_ptr<ProjectContext> project; // 100,000 rows in each table
    std::unique_ptr<ProjectContext> large;   // 1,000,000 injections (SQLite only)

    explicit Lab(const SqlDatabaseLocation& where, bool withLarge) : location(where)
    {
        if (location.backend == SqlDatabaseLocation::Backend::SQLite)
            location = SqlDatabaseLocation::SQLiteFolder(folder.path());
        std::unique_ptr<SqlConnection> shared;
        if (LabDatabase::Create(location, shared) != 0 ||
            LabDatabase::CreateDemo(*shared, Password(kAdminPassword), Password(kChemistPassword), "bench") !=
                0)
            std::abort();
        project = logOn(*shared, "BENCH", kRows, true);
        if (withLarge)
            large = logOn(*shared, "LARGE", kLargeRows, false);
    }

    std::unique_ptr<ProjectContext> logOn(SqlConnection& shared, const char* name, int rows, bool all)
    {
        if (ProjectBase::Create(shared, name, {}) != 0 || User::GrantProject(shared, "chem", name) != 0)
            std::abort();
        auto context = std::make_unique<ProjectContext>(location);
        const Password password(kChemistPassword);
        if (context->LogOn(CString(), name, "chem", &password) != 0)
            std::abort();
        fill(*context->Connection(), rows, all);
        return context;
    }

    bool isSqlite() const { return location.backend == SqlDatabaseLocation::Backend::SQLite; }
};

// The table's fetch as the window asks for it: the default filter, counted or not, from `first`.
int fetch(const ProjectContext& context, const Table& table, int first, bool count,
          const ProjectTableQuery::WhereIds* where = nullptr)
{
    TableFetch::Request request{ProjectTableQuery::DefaultFilter(table.viewType),
                                context.Schema().toQString(),
                                context.ProjectName().toQString(),
                                first,
                                kRowsPerPage,
                                count,
                                TableIdentity::For(table.viewType).key};
    if (where) {
        request.restricted = true;
        request.where = *where;
    }
    FieldDefs fields;
    if (ProjectTableQuery::Columns(request.filter, fields) != 0)
        std::abort();
    RowArray rows(fields);
    int counted = 0;
    if (TableFetch::Run(context, request, rows, counted) != 0 || rows.Size() != kRowsPerPage)
        std::abort();
    return counted;
}

// From Stop (the flag and the session's cancel, as the table's Stop does) to the count's return.
double stopDuringCount(SqlConnection& session)
{
    ViewFilter filter = ProjectTableQuery::DefaultFilter(kInjections.viewType);
    const QString schema = session.Schema();
    std::atomic<bool> stopped{false};
    std::atomic<bool> counting{false};
    std::thread worker([&] {
        while (!stopped.load()) {
            counting = true;
            int rows = 0;
            ProjectTableQuery::Count(session, filter, schema, schema, rows);
        }
    });
    while (!counting.load())
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    const auto start = std::chrono::steady_clock::now();
    stopped = true;
    session.Cancel();
    worker.join();
    session.TakeCancel();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0.0;
}

std::vector<std::unique_ptr<Lab>>& labs()
{
    static std::vector<std::unique_ptr<Lab>> all;
    return all;
}

const char* backendName(const Lab& lab)
{
    return lab.isSqlite() ? "SQLite" : "PostgreSQL";
}

void report(const char* key, const std::string& what, const Lab& lab, double median)
{
    benchgoals::report(key, median, what + ", " + backendName(lab));
}

void summary()
{
    std::printf("\n%d rows in each table, %d rows per page; %d injections in the large project\n", kRows,
                kRowsPerPage, kLargeRows);
    for (const auto& lab : labs()) {
        const ProjectContext& project = *lab->project;
        for (const Table& table : {kInjections, kChannels, kResults}) {
            report("project-table.first-page", table.name, *lab,
                   timing::medianMs(11, [&] { fetch(project, table, 1, true); }));
        }
        report("project-table.page", "next page, injections", *lab,
               timing::medianMs(11, [&] { fetch(project, kInjections, kRowsPerPage + 1, false); }));
        report("project-table.page", "last page, injections", *lab,
               timing::medianMs(11, [&] { fetch(project, kInjections, kRows - kRowsPerPage + 1, false); }));
        Ids ids;
        for (qint64 n = 1; n <= kRows; n += kRows / kViewAsIds)
            ids.push_back(IDENT(10'000'000 + n));
        const ProjectTableQuery::WhereIds where{"INJECTION.ID", ids};
        report("project-table.view-as", "10,000 ids, injections", *lab,
               timing::medianMs(11, [&] { fetch(project, kInjections, 1, true, &where); }));
        if (lab->large) {
            const double before = residentMb();
            report("project-table.large-first-page", "1,000,000 injections", *lab,
                   timing::medianMs(11, [&] { fetch(*lab->large, kInjections, 1, true); }));
            std::printf("resident memory before and after the large table's pages: %.1f MB, %.1f MB\n",
                        before, residentMb());
        }
        std::vector<double> stops;
        for (int i = 0; i < 11; ++i)
            stops.push_back(stopDuringCount(*lab->project->Connection()));
        std::sort(stops.begin(), stops.end());
        report("project-table.stop", "Stop during a count", *lab, stops[stops.size() / 2]);
    }
}

void firstPage(benchmark::State& state)
{
    const Lab& lab = *labs()[size_t(state.range(0))];
    const Table table = state.range(1) == 11 ? kInjections : state.range(1) == 2 ? kChannels : kResults;
    for (auto _ : state)
        benchmark::DoNotOptimize(fetch(*lab.project, table, 1, true));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The bench times the tables, not the hashing of the lab's passwords.
    Password::SetHashLimits(Password::HashLimits::Minimum);
    labs().push_back(std::make_unique<Lab>(SqlDatabaseLocation::SQLiteFolder(QString()), true));
    if (const char* name = std::getenv("KW_BENCH_PG_DATABASE"); name && *name) {
        SqlDatabaseLocation pg;
        pg.backend = SqlDatabaseLocation::Backend::PostgreSQL;
        pg.database = QString::fromLocal8Bit(name);
        labs().push_back(std::make_unique<Lab>(pg, false));
    } else {
        std::printf("PostgreSQL left out: set KW_BENCH_PG_DATABASE to an empty database to include it\n");
    }
    for (size_t i = 0; i < labs().size(); ++i)
        for (const Table& table : {kInjections, kChannels, kResults})
            benchmark::RegisterBenchmark(
                (std::string("firstPage/") + table.name + "/" + backendName(*labs()[i])).c_str(), firstPage)
                ->Args({int(i), table.viewType})
                ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary();
    labs().clear();
    return 0;
}
