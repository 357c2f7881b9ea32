// How fast a sample set moves to another project through its archive file: for a sample set of 100
// injections with two channels of 72,000 points each, the archive written, stored into the other project,
// and the memory the process holds growing over a store. SQLite only. Making the data is outside the
// timing; the summary after the benchmarks gives each median against its goal (bench/goals.txt).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <base/data/LabDatabase.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <bench/common/BenchGoals.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <interchange/ArchiveCollection.h>
#include <map>
#include <unistd.h>

namespace {

// Fills project ORIGIN with one sample set, writes it to an archive file and stores that file into
// project DEST, timing the two halves as separate benchmarks. A Lab owns the connections and the
// archive path, and is built on the first call of lab(), ahead of the timed loops. Each half makes
// its own project's connection the current one before it touches the database. The reporter
// collects the times as the benchmarks finish, takes the memory growth from g_growth, and reports
// both against the goals at the end.
constexpr int kInjections = 100;
constexpr int kChannels = 2;
constexpr int kPoints = 72'000;

// The memory the process holds now, in MB.
double residentMB()
{
    // The second number in this Linux file counts resident pages, so it is multiplied by the page
    // size: 25,600 pages of 4,096 bytes are 100 MB. If the file cannot be read, both numbers stay
    // 0 and so does the result.
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void exec(SqlConnection& on, const QString& sql,
          std::initializer_list<std::pair<const char*, QVariant>> binds)
{
    SqlCursor cursor(true, &on);
    if (cursor.Execute(sql, binds) != 0)
        std::abort();
}

quint32 nextId(SqlConnection& on)
{
    quint32 id = 0;
    if (on.NextId(id) != 0)
        std::abort();
    return id;
}

// Members are destroyed in reverse order, so the two project connections close before the shared
// one, and the folder with the archive goes last.
struct Lab
{
    QTemporaryDir folder;
    std::unique_ptr<SqlConnection> shared;
    std::unique_ptr<SqlConnection> source;
    std::unique_ptr<SqlConnection> target;
    quint32 set = 0;
    CString archive;

    explicit Lab(const SqlDatabaseLocation& location)
    {
        if (LabDatabase::Create(location, shared) != 0 || ProjectBase::Create(*shared, "ORIGIN", {}) != 0 ||
            ProjectBase::Create(*shared, "DEST", {}) != 0 ||
            SqlConnection::Open(location, QStringLiteral("ORIGIN"), source) != 0 ||
            SqlConnection::Open(location, QStringLiteral("DEST"), target) != 0)
            std::abort();
        archive = CString(QDir(folder.path()).filePath("node$ORIGIN$S1_1.MSS"));
        makeSampleSet();
    }

    void makeSampleSet()
    {
        SqlConnection& on = *source;
        // One transaction covers all the rows, which avoids a commit for each insert. Parents go
        // in before children, because each row carries the ids drawn for the rows above it.
        if (on.Begin() != 0)
            std::abort();
        set = nextId(on);
        exec(on, "INSERT INTO SAMPLESET (ID, NAME) VALUES (:id, 'S1')", {{"id", set}});
        // Eight bytes for each point make 576,000 bytes a channel, or about 115 MB over the 200
        // channels. Every channel gets the same bytes.
        QByteArray data(kPoints * 8, Qt::Uninitialized);
        for (int p = 0; p < data.size(); ++p)
            data[p] = char((p * 7) & 0xff);
        for (int i = 0; i < kInjections; ++i) {
            const quint32 vial = nextId(on);
            exec(on, "INSERT INTO VIAL (ID, SAMPLESET_ID, SAMPLENAME) VALUES (:id, :set, 'x')",
                 {{"id", vial}, {"set", set}});
            const quint32 injection = nextId(on);
            exec(on,
                 "INSERT INTO INJECTION (ID, SAMPLESET_ID, VIAL_ID, INJ_NUM) VALUES (:id, :set, :vial, :n)",
                 {{"id", injection}, {"set", set}, {"vial", vial}, {"n", i + 1}});
            exec(on, "INSERT INTO INJ2SSET (INJ_ID, SSET_ID) VALUES (:i, :s)",
                 {{"i", injection}, {"s", set}});
            for (int c = 0; c < kChannels; ++c) {
                const quint32 chrom = nextId(on);
                exec(on,
                     "INSERT INTO CHROMATOGRAM (ID, INJ_ID, SAMPLESET_ID, CHANNEL, DATATYPE, POINT_COUNT) "
                     "VALUES (:id, :inj, :set, :ch, 1, :n)",
                     {{"id", chrom},
                      {"inj", injection},
                      {"set", set},
                      {"ch", QStringLiteral("UV%1").arg(c)},
                      {"n", kPoints}});
                exec(on,
                     "INSERT INTO CHROMDATA (CHROM_ID, BLOCK_NO, FIRST_ROW, ROW_COUNT, DATA) "
                     "VALUES (:c, 0, 0, :n, :d)",
                     {{"c", chrom}, {"n", kPoints}, {"d", data}});
            }
        }
        if (on.Commit() != 0)
            std::abort();
    }

    void write()
    {
        // write() runs several times on the same path, so the file from the previous call is
        // removed first. On the first call there is none, and the failed removal is ignored.
        QFile::remove(archive.toQString());
        // The collection is not given a connection, so the source has to be made current before
        // anything is collected; an earlier store() leaves the target current.
        SqlConnection::SetCurrent(source.get());
        ArchiveCollection collection;
        collection.ResetDeepCopyFlag();
        if (collection.OpenForWrite(archive) != 0)
            std::abort();
        collection.CollectAllChromsOfASampleSet(set, "ORIGIN");
        collection.WriteCollectedObjects();
        if (collection.CloseWrite() != 0)
            std::abort();
    }

    void store()
    {
        ArchiveCollection collection;
        if (collection.OpenForRead(archive) != 0 || collection.ReadObjectsFromArchive() != 0)
            std::abort();
        // Must come before StoreObjectsInDatabase: write() leaves the source current, and the
        // objects are meant for the other project. The target is not emptied between calls, so
        // later repetitions start with what earlier ones stored.
        SqlConnection::SetCurrent(target.get());
        if (collection.StoreObjectsInDatabase(true, false) != 0)
            std::abort();
        collection.CloseRead();
    }
};

std::map<std::string, std::unique_ptr<Lab>>& labs()
{
    static std::map<std::string, std::unique_ptr<Lab>> all;
    return all;
}

Lab& lab(const std::string& backend)
{
    static QTemporaryDir databases;
    // Indexing adds an empty pointer for a new name, which is what the test below detects; later
    // calls find the Lab already built and reuse its data.
    auto& slot = labs()[backend];
    if (!slot)
        slot = std::make_unique<Lab>(SqlDatabaseLocation::SQLiteFolder(databases.path()));
    return *slot;
}

std::map<std::string, double> g_growth;

void BM_WriteArchive(benchmark::State& state, const std::string& backend)
{
    Lab& on = lab(backend);
    for (auto _ : state)
        on.write();
}

void BM_StoreArchive(benchmark::State& state, const std::string& backend)
{
    Lab& on = lab(backend);
    // Writes the archive outside the timing, so this benchmark also works when a filter leaves
    // BM_WriteArchive out.
    on.write();
    double worst = 0.0;
    for (auto _ : state) {
        const double before = residentMB();
        on.store();
        // Starting from 0.0 means that a store after which the process holds less memory counts as
        // no growth, not as a negative figure.
        worst = std::max(worst, residentMB() - before);
    }
    g_growth[backend] = worst;
}

class GoalReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // One figure a benchmark: the median of its repetitions, which follows (and replaces) their runs.
        for (const Run& run : runs)
            if (run.aggregate_name == "median" || run.run_type == Run::RT_Iteration)
                m_seconds[run.run_name.function_name] = run.GetAdjustedRealTime() / 1e3;
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [name, seconds] : m_seconds)
            benchgoals::report(name.find("Write") != std::string::npos ? "archive.write" : "archive.store",
                               seconds, name);
        for (const auto& [backend, growth] : g_growth)
            benchgoals::report("archive.memory", growth, backend);
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> backends{"SQLite"};
    for (const std::string& backend : backends) {
        benchmark::RegisterBenchmark(("WriteArchive/" + backend).c_str(), BM_WriteArchive, backend)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3);
        benchmark::RegisterBenchmark(("StoreArchive/" + backend).c_str(), BM_StoreArchive, backend)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3);
    }
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Closes the connections while main is still running, instead of leaving that to the
    // destruction of statics, where the database folder is removed too.
    labs().clear();
    return 0;
}
