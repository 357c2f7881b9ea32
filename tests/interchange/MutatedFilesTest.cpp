/*
 * Feeds thousands of randomly damaged files to the importers and checks the database afterwards.
 * Three good seeds, a chromatogram, a mass-spectral run and a text table, are taken in turn; each
 * is copied, mutated, written to one scratch file and imported. Every successful import is added
 * up, and at the end four tables must have grown by exactly that number. The generator has a fixed
 * seed, so the same build repeats the same damage.
 */
#include <QFile>
#include <interchange/AiaChromFile.h>
#include <interchange/AiaMsFile.h>
#include <interchange/DetermineImportFileType.h>
#include <interchange/ImportAIA2DFile.h>
#include <interchange/ImportAIAMSFile.h>
#include <interchange/ImportAsc2DFile.h>
#include <interchange/JCampFile.h>
#include <model/data/ChromDB.h>
#include <random>
#include <tests/model-data/ModelTestDatabase.h>
#include <tests/support/TestEnvironment.h>

namespace {

// Damaged copies of good files go through the importers: none may crash, and each file is imported whole
// (one sample set, vial, injection and channel) or leaves no row behind.
class MutatedFilesTest : public ModelDbTest
{
protected:
    // The member order must match the order of the counts in rows() and in the final comparison,
    // since both fill the struct by position.
    struct Rows
    {
        qint64 sets, vials, injections, chroms;
        bool operator==(const Rows&) const = default;
    };
    Rows rows() { return {Count("SAMPLESET"), Count("VIAL"), Count("INJECTION"), Count("CHROMATOGRAM")}; }

    static QByteArray read(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Truncating matters because every round reuses the path: a shorter copy would otherwise keep
    // the tail of the one before.
    static void write(const CString& path, const QByteArray& bytes)
    {
        QFile file(path.toQString());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Flipped bits, bytes set to extremes (the header's lengths and offsets are most at risk, so half the
    // changes fall in the first `headerBytes`), truncation, or bytes cut out or put in.
    static QByteArray mutate(QByteArray bytes, std::mt19937& random, int headerBytes)
    {
        // Gives an index from 0 to size - 1, or within the first headerBytes if asked. The size is
        // the divisor, so the array must not be empty.
        const auto at = [&](bool header) {
            const int size = int(bytes.size());
            return int(random() % unsigned(header ? std::min(size, headerBytes) : size));
        };
        switch (random() % 5) {
        case 0:
            // Even n aims at the header and odd n anywhere: with n starting at 5, rounds 4 and 2
            // hit the header and 5, 3 and 1 the whole file.
            for (unsigned n = 1 + random() % 8; n > 0; --n)
                bytes[at(n % 2 == 0)] ^= char(1u << (random() % 8));
            break;
        case 1:
            for (unsigned n = 1 + random() % 4; n > 0; --n)
                bytes[at(true)] = char(random() % 2 ? 0xff : 0x7f);
            break;
        case 2:
            // The new length is below the old one, so at least one byte goes; a length of 0 is
            // possible, and the importers must cope with an empty file.
            bytes.truncate(at(random() % 2 == 0));
            break;
        case 3:
            bytes.remove(at(true), 1 + int(random() % 16));
            break;
        default:
            bytes.insert(at(true), QByteArray(1 + int(random() % 16), char(random())));
            break;
        }
        return bytes;
    }
};

TEST_P(MutatedFilesTest, NeitherCrashNorHalfImport)
{
    AiaChromatogram channel;
    channel.sampleName = "Lot 17";
    channel.detectorName = "UV";
    channel.intervalMinutes = 0.01;
    for (int i = 0; i < 200; ++i)
        channel.values.push_back(i * 0.5);
    AiaMsData ms;
    ms.scanMinutes = {1.0, 1.5, 2.0};
    // Each scan's first peak and number of peaks: scan 0 owns masses 0 and 1, scan 1 mass 2, scan
    // 2 masses 3 and 4. The counts add up to the five masses.
    ms.scanIndex = {0, 2, 3};
    ms.pointCount = {2, 1, 2};
    ms.masses = {50.1, 51, 77.2, 50.2, 300};
    ms.intensities = {1, 2, 3, 4, 5};
    const std::string chromPath = (kwtest::scratchDir() + "/seed.cdf").toStdString();
    const std::string msPath = (kwtest::scratchDir() + "/seed-ms.cdf").toStdString();
    ASSERT_EQ(AiaChromFile::Write(chromPath, channel), 0);
    ASSERT_EQ(AiaMsFile::Write(msPath, ms), 0);
    // The order is fixed by the loop, which treats index 2 as text. That table uses semicolons and
    // decimal commas, so "0;1,5" is the value 1.5 at time 0.
    const QByteArray seeds[] = {read(chromPath), read(msPath),
                                "Time (min);Signal\n0;1,5\n0,01;2\n0,02;2,5\n0,03;3\n0,04;3,5\n"};

    std::mt19937 random(45);
    const Rows before = rows();
    qint64 imported = 0;
    const CString path(kwtest::scratchDir() + "/mutated.dat");
    for (int i = 0; i < 5000; ++i) {
        const int seed = i % 3;
        // The text's heading line is 18 bytes long, so a header of 20 reaches just into the first
        // data row; the binary seeds get 700.
        write(path, mutate(seeds[seed], random, seed == 2 ? 20 : 700));
        Ids ids;
        int stored = 0;
        if (seed == 2) {
            stored = ImportAsc2DFile::Import({path}, ids);
            std::vector<AiaChromatogram> ignored;
            // The result is ignored: the damaged text is also given to the JCAMP reader just to
            // see that it returns.
            JCampFile::Read(path.GetString(), ignored);
        } else if (DetermineImportFileType(path.GetString()) == kImportAiaChromatogram) {
            stored = ImportAIA2DFile::Import({path}, ids).IsOk() ? 1 : 0;
        } else {
            // The importer follows the detected type and not the seed, so a chromatogram too
            // damaged to be recognised ends up here.
            stored = ImportAIAMSFile::ImportChroms({path}, ids).IsOk() ? 1 : 0;
        }
        // An import that reports failure must hand out no ids either.
        ASSERT_EQ(ids.size(), std::size_t(stored)) << i;
        imported += stored;
    }
    const qint64 n = imported;
    // The four tables must grow by the same number; a vial left without its channel, for instance,
    // would make them differ.
    EXPECT_EQ(rows(), (Rows{before.sets + n, before.vials + n, before.injections + n, before.chroms + n}));
    // Both bounds guard the test itself: with no imports, or with nothing but imports, one of the
    // two outcomes would never have been tried.
    EXPECT_GT(imported, 0);
    EXPECT_LT(imported, 5000);
}

INSTANTIATE_TEST_SUITE_P(Backends, MutatedFilesTest, ::testing::Values(testdb::Backend::SQLite),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

} // namespace
