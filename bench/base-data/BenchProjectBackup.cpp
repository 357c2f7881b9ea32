// How long the back-up of a project of 100 injections with two 72,000-point channels each takes, and the
// restore of that back-up as a new project, on an SQLite laboratory database. Making the project is
// outside the timing. The summary after the benchmarks gives each median against its goal
// (bench/goals.txt).
#include <QTemporaryDir>
#include <algorithm>
#include <base/data/LabDatabase.h>
#include <base/data/Password.h>
#include <base/data/ProjectBackup.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <model/data/Chrom2D.h>
#include <vector>

namespace {

constexpr int kInjections = 100;
constexpr int kPoints = 72'000;

// The data both benchmarks share: a laboratory with the project BENCH filled, an administrator's
// session and the path of the back-up file. The constructor aborts on the first failure, so a
// finished object is complete.
struct BackupLaboratory
{
    // Declared first and therefore destroyed last, after the session that uses the database inside
    // it.
    QTemporaryDir folder;
    std::unique_ptr<ProjectContext> admin;
    QString file;
    int restored = 0;

    BackupLaboratory()
    {
        const SqlDatabaseLocation location = SqlDatabaseLocation::SQLiteFolder(folder.path() + "/lab");
        std::unique_ptr<SqlConnection> shared;
        const Password password("BenchPass1");
        if (LabDatabase::Create(location, shared) != 0 ||
            LabDatabase::CreateDemo(*shared, password, password, "benchnode") != 0 ||
            ProjectBase::Create(*shared, "BENCH", {}) != 0)
            std::abort();
        std::unique_ptr<SqlConnection> project;
        if (SqlConnection::Open(location, QStringLiteral("BENCH"), project) != 0)
            std::abort();
        // Chrom2D::Store takes no connection, so the project's connection has to be the current
        // one while the channels are stored.
        SqlConnection::SetCurrent(project.get());
        for (int injection = 0; injection < kInjections; ++injection) {
            for (int channel = 0; channel < 2; ++channel) {
                Chrom2D chrom;
                chrom.injId = quint32(1000 + injection);
                chrom.channel = channel == 0 ? "UV 254" : "UV 280";
                chrom.sampleInterval = 1.0 / 20.0;
                chrom.values.resize(kPoints);
                // A Gaussian peak of height 300 on a baseline of 5, its apex moving 50 points with
                // each injection: point 36,000 for the first, 40,950 for the last. At 400 points
                // from the apex the value is 5 + 300/e, about 115.4.
                for (int i = 0; i < kPoints; ++i)
                    chrom.values[i] =
                        5.0 + 300.0 * std::exp(-std::pow((i - 36'000.0 - 50.0 * injection) / 400.0, 2));
                if (chrom.Store() != 0)
                    std::abort();
            }
        }
        // Must happen before the constructor ends, when `project` is destroyed and the current
        // connection would dangle.
        SqlConnection::SetCurrent(nullptr);
        admin = std::make_unique<ProjectContext>(location);
        if (admin->LogOn("benchnode", "CORLINTH", "admin", &password, ProjectContext::SharedSchema) != 0)
            std::abort();
        file = folder.path() + "/bench.kwb";
    }
};

BackupLaboratory& laboratory()
{
    // Built on the first call, which main makes as the preparation step, so the cost stays out of
    // the timings.
    static BackupLaboratory lab;
    return lab;
}

void backUp()
{
    if (ProjectBackup::Backup(*laboratory().admin, "BENCH", laboratory().file) != 0)
        std::abort();
}

void restore()
{
    BackupLaboratory& lab = laboratory();
    // The counter rises before use, giving RESTORED1, RESTORED2 and so on; a new project needs a
    // name not yet taken.
    const CString name(QStringLiteral("RESTORED%1").arg(++lab.restored));
    if (ProjectBackup::Restore(*lab.admin, lab.file, name) != 0)
        std::abort();
}

void backUpProject(benchmark::State& state)
{
    for (auto _ : state)
        backUp();
}
// The fixed count stops Google Benchmark from choosing its own number of these long iterations.
BENCHMARK(backUpProject)->Unit(benchmark::kMillisecond)->Iterations(5);

void restoreProject(benchmark::State& state)
{
    // Untimed, and ensures that the file exists even when a filter leaves out backUpProject.
    backUp();
    for (auto _ : state)
        restore();
}
BENCHMARK(restoreProject)->Unit(benchmark::kMillisecond)->Iterations(5);

void summary()
{
    // The back-up is measured first, so the restore has a file even if no benchmark ran.
    const double backup = timing::medianMs(5, &backUp);
    const double restored = timing::medianMs(5, &restore);
    std::printf("\nproject of %d injections, two %d-point channels each, on SQLite:\n", kInjections, kPoints);
    benchgoals::report("backup.back-up", backup);
    benchgoals::report("backup.restore", restored);
}

} // namespace

int main(int argc, char** argv)
{
    // laboratory returns a reference, which std::function<void()> discards; only the construction
    // matters here.
    return runBenchmarks(argc, argv, laboratory, summary);
}
