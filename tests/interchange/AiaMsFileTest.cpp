/*
 * Checks that AiaMsFile keeps mass-spectral scans through a file and refuses data that is not a
 * usable run. A scan owns a run of points in the shared mass and intensity arrays, given by its
 * first index and its count, and both writing and reading depend on those runs staying inside the
 * arrays. Good data comes from threeScans; libraries and one-scan files are built with
 * NetCdfFixture, so the reader also meets files that AiaMsFile did not write.
 */
#include "NetCdfFixture.h"

#include <gtest/gtest.h>
#include <interchange/AiaMsFile.h>
#include <interchange/DetermineImportFileType.h>
#include <interchange/InterchangeStatus.h>
#include <tests/support/TestEnvironment.h>

namespace {

// Three scans a second apart: masses 50.1 and 51.0, then none, then 300.2.
AiaMsData threeScans()
{
    AiaMsData d;
    d.sampleName = "Lot 17";
    d.injectionStamp = "20260304102030+0000";
    // Times are in minutes, so one second is 1/60.
    d.scanMinutes = {1.0, 1.0 + 1.0 / 60, 1.0 + 2.0 / 60};
    // Scan 0 takes points 0 and 1, scan 1 starts at 2 with no points, and scan 2 takes point 2,
    // the mass 300.2. An empty scan therefore shares its index with the next one.
    d.scanIndex = {0, 2, 2};
    d.pointCount = {2, 0, 1};
    d.masses = {50.1, 51.0, 300.2};
    d.intensities = {1000.0, 20.5, 7.0};
    return d;
}

TEST(AiaMsFileTest, KeepsScansAndTheirPoints)
{
    const std::string path = kwtest::scratchPath("ms.cdf");
    ASSERT_EQ(AiaMsFile::Write(path, threeScans()), 0);
    EXPECT_EQ(DetermineImportFileType(path), kImportAiaMassSpectra);
    AiaMsData read;
    ASSERT_EQ(AiaMsFile::Read(path, read), 0);
    const AiaMsData written = threeScans();
    EXPECT_EQ(read.scanIndex, written.scanIndex);
    EXPECT_EQ(read.pointCount, written.pointCount);
    EXPECT_EQ(read.masses, written.masses);
    EXPECT_EQ(read.intensities, written.intensities);
    ASSERT_EQ(read.ScanCount(), 3u);
    // The file keeps seconds, so the times are converted twice and may differ in the last bits;
    // indices, masses and intensities above must be equal exactly.
    for (std::size_t s = 0; s < 3; ++s)
        EXPECT_DOUBLE_EQ(read.scanMinutes[s], written.scanMinutes[s]);
    EXPECT_EQ(read.sampleName, "Lot 17");
    EXPECT_EQ(read.injectionStamp, "20260304102030+0000");
}

// A scan whose run of points leaves the point arrays is refused before any of it is used, whether it
// comes from the caller or from a file.
TEST(AiaMsFileTest, RefusesScansOutsideThePointArrays)
{
    const struct
    {
        const char* name;
        std::int32_t index;
        std::int32_t count;
    } cases[] = {{"past the end", 2, 2}, {"negative index", -1, 1}, {"negative count", 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AiaMsData d = threeScans();
        // Only the last scan is changed. There are three points, so index 2 with count 2 would end
        // at 4, one past the last point.
        d.scanIndex[2] = c.index;
        d.pointCount[2] = c.count;
        EXPECT_EQ(AiaMsFile::Write(kwtest::scratchPath("bad-ms.cdf"), d), XFER_MALFORMED);
    }
    AiaMsData empty;
    EXPECT_EQ(AiaMsFile::Write(kwtest::scratchPath("empty-ms.cdf"), empty), XFER_NO_DATA);
    AiaMsData read;
    EXPECT_EQ(AiaMsFile::Read(kwtest::scratchPath("no-such.cdf"), read), XFER_CANNOT_OPEN);
}

// A mass-spectral library lists its entries at time −9999 (or calls itself one): spectra, not a run,
// refused by name. A run of one scan is a run.
TEST(AiaMsFileTest, ALibraryIsRefusedAndOneScanIsData)
{
    struct Case
    {
        const char* name;
        std::vector<double> seconds;
        const char* type;
        int expected;
    };
    // The second case has ordinary times, so only its type marks it as a library; the first has an
    // ordinary type and is known by its times.
    const Case cases[] = {
        {"entries at -9999", {-9999.0, -9999.0}, "Centroided Mass Spectrum", XFER_MS_LIBRARY},
        {"a library by its type", {0.0, 0.0}, "Library Mass Spectrum", XFER_MS_LIBRARY},
        {"one scan", {90.0}, "Centroided Mass Spectrum", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = kwtest::scratchPath("library.cdf");
        const std::size_t scans = c.seconds.size();
        NetCdfFixture f(path);
        f.Text("experiment_type", c.type);
        // The operator's é is the single Latin-1 byte E9, expected back as UTF-8. The literal is
        // split because the following e is a hex digit and would be taken into the escape.
        f.Text("operator_name", "Ren\xE9"
                                "e");
        f.Numbers("scan_acquisition_time", "scan_number", c.seconds);
        // Each scan has one point, so scan 0 starts at point 0 and scan 1 at point 1.
        f.Numbers("scan_index", "scan_number",
                  scans == 1 ? std::vector<double>{0} : std::vector<double>{0, 1});
        f.Numbers("point_count", "scan_number", std::vector<double>(scans, 1.0));
        f.Numbers("mass_values", "point_number", std::vector<double>(scans, 58.0));
        f.Numbers("intensity_values", "point_number", std::vector<double>(scans, 100.0), true);
        f.Scalar("scan_duration", 0.5);
        ASSERT_TRUE(f.Close());
        // A library is still recognised as mass spectra; it is Read that turns it away.
        EXPECT_EQ(DetermineImportFileType(path), kImportAiaMassSpectra);
        AiaMsData read;
        ASSERT_EQ(AiaMsFile::Read(path, read), c.expected);
        if (c.expected != 0)
            continue;
        ASSERT_EQ(read.ScanCount(), 1u);
        // 90 seconds are 1.5 minutes; the duration of 0.5 seconds is divided by 60 in the same
        // way.
        EXPECT_DOUBLE_EQ(read.scanMinutes[0], 1.5);
        EXPECT_DOUBLE_EQ(read.scanDurationMinutes, 0.5 / 60.0);
        EXPECT_EQ(read.operatorName, "Renée");
    }
    EXPECT_EQ(InterchangeStatusText(XFER_MS_LIBRARY), "The file is an MS library, not a run.");
}

} // namespace
