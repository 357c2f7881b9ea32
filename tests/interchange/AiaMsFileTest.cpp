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
    d.scanMinutes = {1.0, 1.0 + 1.0 / 60, 1.0 + 2.0 / 60};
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
        d.scanIndex[2] = c.index;
        d.pointCount[2] = c.count;
        EXPECT_EQ(AiaMsFile::Write(kwtest::scratchPath("bad-ms.cdf"), d), XFER_MALFORMED);
    }
    AiaMsData empty;
    EXPECT_EQ(AiaMsFile::Write(kwtest::scratchPath("empty-ms.cdf"), empty), XFER_NO_DATA);
    AiaMsData read;
    EXPECT_EQ(AiaMsFile::Read(kwtest::scratchPath("no-such.cdf"), read), XFER_CANNOT_OPEN);
}

} // namespace
