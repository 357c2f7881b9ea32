// How fast chromatograms move through interchange files: a 1,000,000-point AIA chromatogram read and
// written; a 1,000,000-line ASCII file read; 100 stored channels of 72,000 points exported to AIA files
// (from SQLite, one file each). Making the data is outside the timing; the summary after the benchmarks
// gives each median against its goal (bench/goals.txt).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <base/data/LabDatabase.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <interchange/AiaChromFile.h>
#include <interchange/Ascii2DText.h>
#include <interchange/ExportAIA2DFile.h>
#include <interchange/ImportAsc2DFile.h>
#include <model/data/Chrom2D.h>
#include <random>

namespace {

constexpr std::size_t kPoints = 1'000'000;
constexpr int kChannels = 100;
constexpr std::size_t kChannelPoints = 72'000;

// A Gaussian of height 500 centred on point 500,000, over a baseline of 10 with noise: before
// noise, a million-point signal reads 510 at the centre and about 194 at 2,000 points to either
// side. The seed is fixed inside, so calls with the same length return the same values.
std::vector<double> signal(std::size_t points)
{
    std::vector<double> values(points);
    std::mt19937_64 random(45);
    std::normal_distribution<double> noise(0.0, 0.3);
    for (std::size_t i = 0; i < points; ++i)
        values[i] = 10.0 + 500.0 * std::exp(-std::pow((double(i) - 5e5) / 2e3, 2)) + noise(random);
    return values;
}

struct Fixture
{
    // Declared first so that it is destroyed last: the connections below close before the folder
    // with their database files is removed.
    QTemporaryDir folder;
    std::string aiaPath;
    CString asciiPath;
    AiaChromatogram channel;
    std::unique_ptr<SqlConnection> shared;
    std::unique_ptr<SqlConnection> project;
    Ids stored;

    Fixture()
    {
        channel.detectorName = "UV 254";
        channel.intervalMinutes = 1.0 / 6000.0;
        channel.values = signal(kPoints);
        aiaPath = QDir(folder.path()).filePath("million.cdf").toStdString();
        asciiPath = CString(QDir(folder.path()).filePath("million.txt"));
        QFile ascii(asciiPath.toQString());
        const std::string text = Ascii2DText::Format(channel, "\t", "\n", ".", true);
        // A failed or short write ends the program here, since later timings would run on
        // incomplete input. The text file is closed, and its buffer flushed, when the constructor
        // ends.
        if (AiaChromFile::Write(aiaPath, channel) != 0 || !ascii.open(QIODevice::WriteOnly) ||
            ascii.write(text.data(), qint64(text.size())) != qint64(text.size()))
            std::abort();
        storeChannels();
    }

    void storeChannels()
    {
        const SqlDatabaseLocation location = SqlDatabaseLocation::SQLiteFolder(folder.path() + "/db");
        // The folder has to exist before SQLite can create a database file in it.
        QDir().mkpath(folder.path() + "/db");
        // The order matters: the project is created through the shared connection and can be
        // opened only afterwards. The || chain stops at the first failure.
        if (LabDatabase::Create(location, shared) != 0 || ProjectBase::Create(*shared, "BENCH", {}) != 0 ||
            SqlConnection::Open(location, QStringLiteral("BENCH"), project) != 0)
            std::abort();
        // Store() below is given no connection, so the current one has to be set first. The
        // pointer is borrowed; project keeps ownership, and main() clears it before the fixture
        // goes.
        SqlConnection::SetCurrent(project.get());
        for (int i = 0; i < kChannels; ++i) {
            Chrom2D chrom;
            chrom.channel = "UV 254";
            chrom.sampleInterval = 1.0 / 1200.0;
            chrom.values = signal(kChannelPoints);
            if (chrom.Store() != 0)
                std::abort();
            stored.Add(chrom.id);
        }
    }
};

Fixture& fixture()
{
    // Built on the first call, which main() arranges by passing this function as the setup, so
    // that no benchmark pays for it.
    static Fixture f;
    return f;
}

void readAia()
{
    // A fresh object for each read, so allocating the values is part of the time. Checking the
    // point count keeps a truncated read from passing as a fast one.
    AiaChromatogram c;
    if (AiaChromFile::Read(fixture().aiaPath, c) != 0 || c.values.size() != kPoints)
        std::abort();
    benchmark::DoNotOptimize(c.values.data());
}

void writeAia()
{
    // Each run writes to the same path, so runs after the first meet an existing file.
    if (AiaChromFile::Write(QDir(fixture().folder.path()).filePath("written.cdf").toStdString(),
                            fixture().channel) != 0)
        std::abort();
}

void readAscii()
{
    AiaChromatogram c;
    if (ImportAsc2DFile::Read(fixture().asciiPath, c) != 0 || c.values.size() != kPoints)
        std::abort();
    benchmark::DoNotOptimize(c.values.data());
}

void exportChannels()
{
    const QDir out(fixture().folder.path());
    // File names come from the ids, so repeated runs use the same 100 names instead of filling the
    // folder.
    for (const IDENT id : fixture().stored) {
        if (ExportAIA2DFile::Export(id, CString(out.filePath(QString("channel-%1.cdf").arg(id)))) != 0)
            std::abort();
    }
}

void aiaRead(benchmark::State& state)
{
    for (auto _ : state)
        readAia();
}
BENCHMARK(aiaRead)->Unit(benchmark::kMillisecond);

void aiaWrite(benchmark::State& state)
{
    for (auto _ : state)
        writeAia();
}
BENCHMARK(aiaWrite)->Unit(benchmark::kMillisecond);

void asciiRead(benchmark::State& state)
{
    for (auto _ : state)
        readAscii();
}
BENCHMARK(asciiRead)->Unit(benchmark::kMillisecond);

void aiaExport100Channels(benchmark::State& state)
{
    for (auto _ : state)
        exportChannels();
}
BENCHMARK(aiaExport100Channels)->Unit(benchmark::kMillisecond);

void summary()
{
    // The same functions the benchmarks above call, so both measure the same work. One export run
    // covers 100 files, hence fewer runs than for the single-file jobs.
    const struct
    {
        const char* key;
        std::function<void()> work;
        int runs;
    } goals[] = {{"interchange.aia-read", readAia, 15},
                 {"interchange.aia-write", writeAia, 15},
                 {"interchange.ascii-read", readAscii, 15},
                 {"interchange.aia-export", exportChannels, 5}};
    std::printf("\n");
    for (const auto& g : goals)
        benchgoals::report(g.key, timing::medianMs(g.runs, g.work));
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, fixture, [] {
        summary();
        // Done while the fixture still lives; as a static it is destroyed only after main()
        // returns, and no pointer to its connection should outlast it.
        SqlConnection::SetCurrent(nullptr);
    });
}
