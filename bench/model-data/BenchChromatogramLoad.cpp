// How long a 1,000,000-point channel takes to load from SQLite into memory (row, blob and decode); making
// the database is outside the timing. The summary after the benchmark gives the median against its goal
// (bench/goals.txt), and shows the process's first load apart, as that one also pays for fresh memory.
#include <QTemporaryDir>
#include <algorithm>
#include <base/data/LabDatabase.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <model/data/Chrom2D.h>
#include <random>
#include <sys/mman.h>

namespace {

struct Database
{
    QTemporaryDir folder;
    std::unique_ptr<SqlConnection> shared;
    std::unique_ptr<SqlConnection> project;
    quint32 chromId = 0;

    Database()
    {
        const SqlDatabaseLocation location = SqlDatabaseLocation::SQLiteFolder(folder.path());
        if (LabDatabase::Create(location, shared) != 0 || ProjectBase::Create(*shared, "BENCH", {}) != 0 ||
            SqlConnection::Open(location, QStringLiteral("BENCH"), project) != 0)
            std::abort();
        SqlConnection::SetCurrent(project.get());
        Chrom2D chrom;
        chrom.channel = "UV 254";
        chrom.sampleInterval = 1.0 / 6000.0;
        chrom.values.resize(1'000'000);
        std::mt19937_64 random(3);
        std::normal_distribution<double> noise(0.0, 0.3);
        for (std::size_t i = 0; i < chrom.values.size(); ++i)
            chrom.values[i] = 10.0 + 500.0 * std::exp(-std::pow((double(i) - 5e5) / 2e3, 2)) + noise(random);
        if (chrom.Store() != 0)
            std::abort();
        chromId = chrom.id;
    }
};

Database& database()
{
    static Database db;
    return db;
}

void load()
{
    Chrom2D chrom;
    if (chrom.Fetch(database().chromId) != 0 || chrom.LoadData() != 0 || chrom.values.size() != 1'000'000)
        std::abort();
    benchmark::DoNotOptimize(chrom.values.data());
}

void loadChannel(benchmark::State& state)
{
    database();
    for (auto _ : state)
        load();
    state.SetItemsProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(loadChannel)->Unit(benchmark::kMillisecond);

double timeOneLoad()
{
    const auto start = std::chrono::steady_clock::now();
    load();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void summary(double firstLoad)
{
    std::vector<double> times;
    for (int i = 0; i < 21; ++i)
        times.push_back(timeOneLoad());
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("\n");
    benchgoals::report("channel-load.sqlite", median);
    std::printf("the process's first load, into memory not yet touched: %.2f ms\n", firstLoad);

    // A load fills 8 MB buffers that the C library maps freshly from the kernel; where the first touch of new
    // pages is slow (some virtual machines make it so), that cost shows here on its own, apart from the
    // database and the decoding.
    times.clear();
    constexpr std::size_t bytes = 8'000'000;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        void* fresh = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (fresh == MAP_FAILED)
            std::abort();
        std::memset(fresh, 1, bytes);
        benchmark::DoNotOptimize(fresh);
        ::munmap(fresh, bytes);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("first touch of 8 MB of new memory on this machine: median %.2f ms\n",
                times[times.size() / 2]);
}

} // namespace

int main(int argc, char** argv)
{
    double firstLoad = 0;
    return runBenchmarks(
        argc, argv,
        [&] {
            database();
            firstLoad = timeOneLoad();
        },
        [&] {
            summary(firstLoad);
            SqlConnection::SetCurrent(nullptr);
        });
}
