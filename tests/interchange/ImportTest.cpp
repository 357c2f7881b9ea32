/*
 * Writes files, imports them into a test database and checks the rows and values that result;
 * several tests also export stored data and read the new file. AIA chromatograms and text files,
 * mass spectra and two legacy kinds are imported, and JCAMP-DX is exported. The importers hand
 * back ids of chromatograms, or of injections for text files, from which the tests walk to the
 * other rows. Refusals are checked by code, by the file named and by row counts that do not
 * change.
 */
#include "NetCdfFixture.h"

#include <QFile>
#include <cstring>
#include <interchange/AiaChromFile.h>
#include <interchange/AiaMsFile.h>
#include <interchange/ExportAIA2DFile.h>
#include <interchange/ExportAIAMSFile.h>
#include <interchange/ExportJCampFile.h>
#include <interchange/ImpFileVantryMm.h>
#include <interchange/ImpFileVantryRW.h>
#include <interchange/ImportAIA2DFile.h>
#include <interchange/ImportAIAMSFile.h>
#include <interchange/ImportAsc2DFile.h>
#include <interchange/InterchangeStatus.h>
#include <interchange/JCampFile.h>
#include <model/data/Chrom2D.h>
#include <model/data/Chrom3D.h>
#include <model/data/InjectionDB.h>
#include <model/data/Result.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>
#include <tests/model-data/ModelTestDatabase.h>
#include <tests/support/TestEnvironment.h>

namespace {

class ImportTest : public ModelDbTest
{
protected:
    CString path(const char* name) const { return CString(kwtest::scratchDir() + "/" + name); }

    // The bytes go out as given, with no line end conversion. A failed ASSERT here returns from
    // this helper only; the test that called it goes on.
    void writeText(const char* name, const QByteArray& text) const
    {
        QFile file(path(name).toQString());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Counts of four tables an import adds to, taken before and after; one == then shows that
    // nothing, or exactly one row of each, was added.
    struct Rows
    {
        qint64 sets, vials, injections, chroms;
        bool operator==(const Rows&) const = default;
    };
    Rows rows() { return {Count("SAMPLESET"), Count("VIAL"), Count("INJECTION"), Count("CHROMATOGRAM")}; }
};

AiaChromatogram channel(std::size_t points, const char* sample)
{
    AiaChromatogram c;
    c.sampleName = sample;
    c.detectorName = "UV 254";
    c.detectorUnit = "mAU";
    c.injectionStamp = "20260304112030+0100";
    c.startMinutes = 0.5;
    c.intervalMinutes = 0.01;
    c.values.resize(points);
    // The sine and the 1e-9 term fill the low bits of the doubles, so a step through float or
    // short decimals would show in a bit for bit comparison.
    for (std::size_t i = 0; i < points; ++i)
        c.values[i] = std::sin(double(i) * 1e-3) * 1e3 + double(i) * 1e-9;
    return c;
}

TEST_P(ImportTest, AStoredChannelExportedAndImportedBackIsBitExact)
{
    Chrom2D stored;
    stored.channel = "UV 254";
    stored.units = "mAU";
    stored.startTime = 0.5;
    // 1/600 has no exact binary form. The values are compared byte by byte, but the start and the
    // interval only with EXPECT_DOUBLE_EQ, which allows 4 units in the last place.
    stored.sampleInterval = 1.0 / 600.0;
    stored.values = channel(1'000'000, "x").values;
    ASSERT_EQ(stored.Store(), 0);

    ASSERT_EQ(ExportAIA2DFile::Export(stored.id, path("stored.cdf")), 0);
    Ids chromIds;
    ASSERT_TRUE(ImportAIA2DFile::Import({path("stored.cdf")}, chromIds).IsOk());
    ASSERT_EQ(chromIds.size(), 1u);

    Chrom2D back;
    ASSERT_EQ(back.Fetch(chromIds[0]), 0);
    ASSERT_EQ(back.LoadData(), 0);
    ASSERT_EQ(back.values.size(), stored.values.size());
    EXPECT_EQ(std::memcmp(back.values.data(), stored.values.data(), stored.values.size() * sizeof(double)),
              0);
    EXPECT_EQ(back.channel, "UV 254");
    EXPECT_EQ(back.units, "mAU");
    EXPECT_DOUBLE_EQ(back.startTime, 0.5);
    EXPECT_DOUBLE_EQ(back.sampleInterval, 1.0 / 600.0);
    EXPECT_EQ(ExportAIA2DFile::Export(stored.id + 1000, path("none.cdf")), XFER_NOT_FOUND);
}

TEST_P(ImportTest, AnAiaFileBecomesASampleSetWithOneInjectionAndItsTextsFitTheColumns)
{
    const char* longName = "A sample name far longer than thirty characters";
    ASSERT_EQ(AiaChromFile::Write(path("Run 7.cdf").GetString(), channel(500, longName)), 0);
    Ids chromIds;
    ASSERT_TRUE(ImportAIA2DFile::Import({path("Run 7.cdf")}, chromIds).IsOk());
    ASSERT_EQ(chromIds.size(), 1u);

    const IDENT injectionId = ChromDB::GetInjId(chromIds[0]);
    InjectionDB injection;
    ASSERT_EQ(injection.Fetch(injectionId), 0);
    // 11:20:30 at +0100 is 10:20:30 UTC, so the offset must be applied and not dropped.
    EXPECT_EQ(injection.injected, QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30), Qt::UTC));
    VialDB vial;
    ASSERT_EQ(vial.Fetch(injection.vialId), 0);
    // The text is 47 characters long. Its first 30 end with the blank after "than", so the
    // expected name keeps that blank.
    EXPECT_EQ(vial.sampleName, CString(std::string(longName).substr(0, 30)));
    CString setName;
    ASSERT_EQ(SampleSetDB::GetName(injection.sampleSetId, setName), 0);
    // The set takes the file's name without folder and extension.
    EXPECT_EQ(setName, "Run 7");
}

TEST_P(ImportTest, ASelectionWithABadAiaFileStoresNothingAndNamesTheFile)
{
    // The good file comes first: an importer that stored each file as it read it would already
    // have added rows when it reached the bad one.
    ASSERT_EQ(AiaChromFile::Write(path("good.cdf").GetString(), channel(100, "good")), 0);
    writeText("bad.cdf", "not netCDF");
    const Rows before = rows();
    Ids chromIds;
    const ErrRet answer = ImportAIA2DFile::Import({path("good.cdf"), path("bad.cdf")}, chromIds);
    EXPECT_EQ(answer.code, XFER_CANNOT_OPEN);
    EXPECT_EQ(answer.file, path("bad.cdf"));
    EXPECT_TRUE(chromIds.empty());
    EXPECT_EQ(rows(), before);
}

TEST_P(ImportTest, AsciiFilesAreImportedOneByOneAndABadOneIsSkippedWhole)
{
    // Unlike the AIA import, one bad file does not stop the others: Import returns the number
    // stored, here 1, and lists the rest in refused. bad.txt has two good lines before the broken
    // one, and they must not be stored either.
    writeText("good.txt", "Time (min)\tSignal\n0\t1\n0.5\t2\n1\t3\n");
    writeText("bad.txt", "0\t1\n0.5\t2\nbroken\n");
    const Rows before = rows();
    Ids injIds;
    std::vector<ErrRet> refused;
    EXPECT_EQ(ImportAsc2DFile::Import({path("good.txt"), path("bad.txt")}, injIds, &refused), 1);
    ASSERT_EQ(injIds.size(), 1u);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].code, XFER_MALFORMED);
    EXPECT_EQ(refused[0].file, path("bad.txt"));
    EXPECT_EQ(rows(), (Rows{before.sets + 1, before.vials + 1, before.injections + 1, before.chroms + 1}));

    Ids chromIds;
    // This importer returns injection ids, so the chromatogram has to be looked up from the
    // injection.
    ASSERT_EQ(ChromDB::GetInjectionOfChroms(injIds[0], chromIds), 0);
    ASSERT_EQ(chromIds.size(), 1u);
    Chrom2D chrom;
    ASSERT_EQ(chrom.Fetch(chromIds[0]), 0);
    ASSERT_EQ(chrom.LoadData(), 0);
    EXPECT_EQ(chrom.values, (std::vector<double>{1, 2, 3}));
    EXPECT_DOUBLE_EQ(chrom.sampleInterval, 0.5);
}

TEST_P(ImportTest, LegacyFilesAreRefusedByNameWithNothingStored)
{
    writeText("run.rw1", "anything");
    writeText("runs.mlt", "anything");
    const Rows before = rows();
    Ids chromIds;
    // Both imports run while the list is built, before the first check, and are given the same
    // chromIds.
    for (const ErrRet& answer : {ImpFileVantryRW::Import({path("run.rw1")}, chromIds),
                                 ImpFileVantryMm::Import({path("runs.mlt")}, chromIds)}) {
        EXPECT_EQ(answer.code, XFER_UNSUPPORTED_FORMAT);
        EXPECT_FALSE(answer.file.IsEmpty());
        EXPECT_TRUE(InterchangeStatusText(answer.code)
                        .startsWith("Files of this kind cannot be read by this system"));
    }
    EXPECT_TRUE(chromIds.empty());
    EXPECT_EQ(rows(), before);
}

TEST_P(ImportTest, StoredChromatogramsGoToANewJCampFile)
{
    Chrom2D stored;
    stored.channel = "UV 254";
    stored.units = "mAU";
    stored.startTime = 1.0;
    stored.sampleInterval = 0.5;
    stored.values = {1.0, -2.0, 4.0};
    ASSERT_EQ(stored.Store(), 0);
    const CString target = path("fresh.jdx");
    QFile::remove(target.toQString());
    // The same id twice gives two entries in the file; duplicates are not merged.
    ASSERT_EQ(ExportJCampFile(target).ExportChroms({stored.id, stored.id}), 0);
    std::vector<AiaChromatogram> read;
    ASSERT_EQ(JCampFile::Read(target.GetString(), read), 0);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].detectorName, "UV 254");
    EXPECT_DOUBLE_EQ(read[1].startMinutes, 1.0);
    EXPECT_EQ(read[1].values, stored.values);
    EXPECT_EQ(ExportJCampFile(path("missing.jdx")).ExportChroms({stored.id + 1000}), XFER_NOT_FOUND);
    EXPECT_FALSE(QFile::exists(path("missing.jdx").toQString()));
}

// Masses 50.1 and 49.8 share nominal mass 50; 52.4 is 52, 51 stays empty.
TEST_P(ImportTest, MassSpectraBecomeNominalMass3DData)
{
    // scanIndex says where a scan starts in masses and pointCount how many points it has: scan 0
    // takes 50.1 and 49.8, scan 1 starts at 2 and takes 52.4.
    AiaMsData d;
    d.sampleName = "Lot 17";
    d.scanMinutes = {2.0, 2.5};
    d.scanIndex = {0, 2};
    d.pointCount = {2, 1};
    d.masses = {50.1, 49.8, 52.4};
    d.intensities = {10.0, 5.0, 7.0};
    ASSERT_EQ(AiaMsFile::Write(path("ms.cdf").GetString(), d), 0);
    Ids chromIds;
    ASSERT_TRUE(ImportAIAMSFile::ImportChroms({path("ms.cdf")}, chromIds).IsOk());
    ASSERT_EQ(chromIds.size(), 1u);

    int rc = 0;
    // FetchPoly returns the base type, so the cast shows which class was made. Its values are
    // there without a LoadData call.
    const auto chrom = ChromDB::FetchPoly(chromIds[0], &rc);
    ASSERT_EQ(rc, 0);
    const auto* spectra = dynamic_cast<const Chrom3D*>(chrom.get());
    ASSERT_NE(spectra, nullptr);
    EXPECT_EQ(spectra->dataType, ChromDB::kMS);
    EXPECT_DOUBLE_EQ(spectra->startTime, 2.0);
    EXPECT_DOUBLE_EQ(spectra->sampleInterval, 0.5);
    EXPECT_EQ(spectra->wavelengthStart, 50.0);
    EXPECT_EQ(spectra->wavelengthCount, 3);
    // One spectrum follows the other, three masses wide from 50: 10 + 5 = 15 at 50 in the first, 7
    // at 52 in the second, zeros elsewhere.
    EXPECT_EQ(spectra->values, (std::vector<double>{15, 0, 0, 0, 0, 7}));

    ASSERT_EQ(ExportAIAMSFile::Export(chromIds[0], path("ms-out.cdf")), 0);
    AiaMsData back;
    ASSERT_EQ(AiaMsFile::Read(path("ms-out.cdf").GetString(), back), 0);
    // Zero intensities are left out on export, so each scan has one point. The masses are now
    // whole numbers: 50.1 and 49.8 cannot be had back after the import.
    EXPECT_EQ(back.masses, (std::vector<double>{50, 52}));
    EXPECT_EQ(back.intensities, (std::vector<double>{15, 7}));
    EXPECT_EQ(back.pointCount, (std::vector<std::int32_t>{1, 1}));
}

// Another system's file with a peak table, an operator, a title and texts in Windows-1252: the peaks
// become the injection's result, the texts are stored as they read, and an export of the result gives
// the peak table, the operator and the title back.
TEST_P(ImportTest, AnAiaPeakTableBecomesTheInjectionsResultAndGoesBackOutWithIt)
{
    writeForeignChromatogram(path("foreign.cdf").GetString());
    Ids chromIds;
    ASSERT_TRUE(ImportAIA2DFile::Import({path("foreign.cdf")}, chromIds).IsOk());
    ASSERT_EQ(chromIds.size(), 1u);

    const IDENT injectionId = ChromDB::GetInjId(chromIds[0]);
    Ids results;
    // The import answers with chromatogram ids only, so the result made from the peak table is
    // found through the injection.
    ASSERT_EQ(Result::GetInjectionOfResults(injectionId, results), 0);
    ASSERT_EQ(results.size(), 1u);
    Result result;
    ASSERT_EQ(result.Fetch(results[0]), 0);
    EXPECT_EQ(result.chromId, chromIds[0]);
    ASSERT_EQ(result.peaks.size(), 2u);
    EXPECT_EQ(result.peaks[0].name, "Caféine");
    EXPECT_DOUBLE_EQ(result.peaks[0].retentionTime, 1.0);
    EXPECT_DOUBLE_EQ(result.peaks[0].startTime, 0.9);
    EXPECT_DOUBLE_EQ(result.peaks[0].endTime, 1.1);
    EXPECT_DOUBLE_EQ(result.peaks[0].area, 2.0);
    EXPECT_DOUBLE_EQ(result.peaks[1].height, 2.5);

    InjectionDB injection;
    ASSERT_EQ(injection.Fetch(injectionId), 0);
    VialDB vial;
    ASSERT_EQ(vial.Fetch(injection.vialId), 0);
    EXPECT_EQ(vial.sampleName, "5 µl at 40 °C");
    Chrom2D chrom;
    ASSERT_EQ(chrom.Fetch(chromIds[0]), 0);
    EXPECT_EQ(chrom.units, "µV");

    // The third argument names the result whose peaks go into the file. What is read back below,
    // operator and title included, comes from the database, so the import must have stored it.
    ASSERT_EQ(ExportAIA2DFile::Export(chromIds[0], path("back.cdf"), results[0]), 0);
    AiaChromatogram back;
    ASSERT_EQ(AiaChromFile::Read(path("back.cdf").GetString(), back), 0);
    EXPECT_EQ(back.experimentTitle, "Stability T0");
    EXPECT_EQ(back.operatorName, "Renée");
    EXPECT_EQ(back.detectorUnit, "µV");
    ASSERT_EQ(back.peaks.size(), 2u);
    EXPECT_EQ(back.peaks[0].name, "Caféine");
    EXPECT_DOUBLE_EQ(back.peaks[0].retentionMinutes, 1.0);
    EXPECT_DOUBLE_EQ(back.peaks[0].area, 2.0);
    EXPECT_DOUBLE_EQ(back.peaks[1].endMinutes, 1.6);
}

// One scan is a run of mass spectra; a library's entries are not, and nothing of it is stored.
TEST_P(ImportTest, ASingleScanImportsAndAnMsLibraryIsRefused)
{
    AiaMsData d;
    d.experimentTitle = "Scan";
    d.scanMinutes = {2.0};
    d.scanIndex = {0};
    d.pointCount = {2};
    d.masses = {58.0, 91.0};
    d.intensities = {100.0, 40.0};
    ASSERT_EQ(AiaMsFile::Write(path("one.cdf").GetString(), d), 0);
    Ids chromIds;
    ASSERT_TRUE(ImportAIAMSFile::ImportChroms({path("one.cdf")}, chromIds).IsOk());
    ASSERT_EQ(chromIds.size(), 1u);
    int rc = 0;
    const auto chrom = ChromDB::FetchPoly(chromIds[0], &rc);
    ASSERT_EQ(rc, 0);
    const auto* spectra = dynamic_cast<const Chrom3D*>(chrom.get());
    ASSERT_NE(spectra, nullptr);
    EXPECT_EQ(spectra->SpectrumCount(), 1u);
    EXPECT_DOUBLE_EQ(spectra->startTime, 2.0);
    // One scan time gives no interval to derive, so the test asks only for a positive one.
    EXPECT_GT(spectra->sampleInterval, 0.0);

    // Only the scan time differs from the file accepted above: -9999 / 60, about -166.65 minutes.
    // This value alone turns the answer into XFER_MS_LIBRARY.
    d.scanMinutes = {-9999.0 / 60.0};
    ASSERT_EQ(AiaMsFile::Write(path("library.cdf").GetString(), d), 0);
    const Rows before = rows();
    // The id from the first import has to go, or the check for an empty list would fail.
    chromIds.clear();
    const ErrRet answer = ImportAIAMSFile::ImportChroms({path("library.cdf")}, chromIds);
    EXPECT_EQ(answer.code, XFER_MS_LIBRARY);
    EXPECT_EQ(answer.file, path("library.cdf"));
    EXPECT_TRUE(chromIds.empty());
    EXPECT_EQ(rows(), before);
}

KW_MODEL_BACKENDS(ImportTest);

} // namespace
