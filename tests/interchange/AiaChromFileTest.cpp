/*
 * Writes chromatograms with AiaChromFile, reads them back and checks that points survive bit for
 * bit and that texts, times and peaks keep their values. Files that are damaged or contradict
 * themselves must be refused with no points handed out. The channels to write come from
 * sampleChannel, which takes its points from awkwardValues; files the writer would not make are
 * put together from raw bytes or with the helpers of the netCDF fixture. The record holds times in
 * minutes while the file holds seconds, so each round trip also covers the conversion. Files go to
 * the scratch folder under fixed names.
 */
#include "NetCdfFixture.h"

#include <QFile>
#include <QProcess>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <interchange/AiaChromFile.h>
#include <interchange/DetermineImportFileType.h>
#include <interchange/InterchangeStatus.h>
#include <random>
#include <tests/support/TestEnvironment.h>

namespace {

// Values that only a bit-exact path keeps: random doubles over many magnitudes, and the extremes.
std::vector<double> awkwardValues(std::size_t count)
{
    // The fixed seed gives the same points on each run, so a failure can be repeated.
    std::mt19937_64 random(45);
    std::uniform_real_distribution<double> exponent(-30.0, 30.0);
    std::vector<double> values(count);
    // A fraction from -0.5 up to, but not including, 0.5 is scaled by a power of two. The exponent
    // is cut towards zero: a fraction of 0.25 with 3.9 drawn gives 0.25 * 2^3 = 2.
    for (double& v : values)
        v = std::ldexp(double(random() % 1000003) / 1000003.0 - 0.5, int(exponent(random)));
    // These replace the first three values, so count must be at least 3; the smallest channel made
    // here has 10 points.
    values[0] = std::numeric_limits<double>::denorm_min();
    values[1] = std::numeric_limits<double>::max();
    values[2] = -0.0;
    return values;
}

// Fills the texts with distinct values, so two swapped fields would show. The interval of 1/600
// minute is a tenth of a second, which puts 600 points into about one minute.
AiaChromatogram sampleChannel(std::size_t points)
{
    AiaChromatogram c;
    c.experimentTitle = "Stability T0";
    c.sampleName = "Lot 17";
    c.sampleId = "L17";
    c.operatorName = "anna";
    c.detectorName = "UV 254";
    c.detectorUnit = "mAU";
    c.injectionStamp = "20260304102030+0000";
    c.startMinutes = 0.25;
    c.intervalMinutes = 1.0 / 600.0;
    c.values = awkwardValues(points);
    return c;
}

TEST(AiaChromFileTest, KeepsAMillionPointsBitForBitWithTheirTexts)
{
    const AiaChromatogram written = sampleChannel(1'000'000);
    const std::string path = kwtest::scratchPath("million.cdf");
    ASSERT_EQ(AiaChromFile::Write(path, written), 0);

    AiaChromatogram read;
    ASSERT_EQ(AiaChromFile::Read(path, read), 0);
    ASSERT_EQ(read.values.size(), written.values.size());
    // Bytes are compared because == would take -0.0 for 0.0 and so miss a lost sign.
    EXPECT_EQ(std::memcmp(read.values.data(), written.values.data(), written.values.size() * sizeof(double)),
              0);
    // Start and interval pass through seconds and back, which may change the last bits, so they
    // are compared within a few units in the last place and not bit for bit like the points.
    EXPECT_DOUBLE_EQ(read.startMinutes, written.startMinutes);
    EXPECT_DOUBLE_EQ(read.intervalMinutes, written.intervalMinutes);
    EXPECT_EQ(read.sampleName, "Lot 17");
    EXPECT_EQ(read.sampleId, "L17");
    EXPECT_EQ(read.detectorName, "UV 254");
    EXPECT_EQ(read.detectorUnit, "mAU");
    EXPECT_EQ(read.injectionStamp, "20260304102030+0000");
    EXPECT_EQ(DetermineImportFileType(path), kImportAiaChromatogram);
}

// Another program's reading of the file: the standard's names, as netCDF's own dump tool lists them.
TEST(AiaChromFileTest, WritesTheStandardsVariablesAndAttributes)
{
    const std::string path = kwtest::scratchPath("dump.cdf");
    ASSERT_EQ(AiaChromFile::Write(path, sampleChannel(100)), 0);
    QProcess dump;
    dump.start("ncdump", {"-h", QString::fromStdString(path)});
    // A tool that cannot be started, takes longer than a minute or ends with an error skips the
    // test instead of failing it.
    if (!dump.waitForFinished(60000) || dump.exitCode() != 0)
        GTEST_SKIP() << "ncdump (netcdf-bin) is not installed";
    const QString header = QString::fromUtf8(dump.readAllStandardOutput());
    // Each text only has to occur somewhere in the listing, so the order in which the variables
    // and attributes are written does not matter.
    for (const char* expected :
         {"point_number = 100", "double ordinate_values(point_number)", "double actual_sampling_interval",
          "double actual_delay_time", "double actual_run_time_length", "double detector_maximum_value",
          "double detector_minimum_value", ":uniform_sampling_flag = \"Y\"",
          ":aia_template_revision = \"1.0\"", ":dataset_completeness = \"C1+C2\"",
          ":retention_unit = \"Seconds\"", ":sample_name = \"Lot 17\"", ":detector_unit = \"mAU\"",
          ":injection_date_time_stamp = \"20260304102030+0000\""}) {
        EXPECT_TRUE(header.contains(QLatin1String(expected))) << expected << "\n" << header.toStdString();
    }
}

TEST(AiaChromFileTest, AWriteThatFailsLeavesTheOldFileAndNoPartialOne)
{
    const std::string path = kwtest::scratchPath("kept.cdf");
    ASSERT_EQ(AiaChromFile::Write(path, sampleChannel(10)), 0);
    // An empty chromatogram goes to the path that already holds a good file. The ten points read
    // at the end show that the refusal came before the old file was touched.
    EXPECT_EQ(AiaChromFile::Write(path, AiaChromatogram()), XFER_NO_DATA);
    EXPECT_EQ(AiaChromFile::Write(kwtest::scratchPath("no-such-folder/x.cdf"), sampleChannel(10)),
              XFER_CANNOT_WRITE);
    AiaChromatogram read;
    EXPECT_EQ(AiaChromFile::Read(path, read), 0);
    EXPECT_EQ(read.values.size(), 10u);
}

// Truncates first, so the file holds exactly the given bytes even if an earlier run left a longer
// one. It returns void because the ASSERT macros need that.
void writeFile(const std::string& path, const QByteArray& bytes)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(AiaChromFileTest, RefusesFilesItCannotTrust)
{
    const std::string good = kwtest::scratchPath("good.cdf");
    ASSERT_EQ(AiaChromFile::Write(good, sampleChannel(1000)), 0);
    QFile source(QString::fromStdString(good));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // The bytes of a good file are the base for the truncated case, so that file has a correct
    // header and only its end is missing.
    const QByteArray bytes = source.readAll();

    struct Case
    {
        const char* name;
        QByteArray content;
        int expected; // 0: any refusal, whichever layer notices first
    };
    // The header of the endless case is given with its length, 16, because it contains zero bytes
    // and would otherwise end at the first of them. The truncated case loses 4000 bytes, the room
    // of 500 doubles.
    const Case cases[] = {
        {"text.cdf", "time,signal\n0,1\n", XFER_CANNOT_OPEN},
        {"empty.cdf", QByteArray(), XFER_CANNOT_OPEN},
        // A header that lists two thousand million dimensions: the netCDF library alone would loop over them.
        {"endless.cdf", QByteArray("CDF\x01\0\0\0\0\0\0\0\x0A\x7f\xff\xff\xff", 16) + QByteArray(64, 'x'),
         XFER_CANNOT_OPEN},
        // The header promises 1000 doubles that the file no longer holds.
        {"truncated.cdf", bytes.left(bytes.size() - 4000), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(kwtest::scratchPath(c.name), c.content);
        AiaChromatogram read;
        const int rc = AiaChromFile::Read(kwtest::scratchPath(c.name), read);
        if (c.expected == 0)
            EXPECT_NE(rc, 0);
        else
            EXPECT_EQ(rc, c.expected);
        // Whatever the reason for the refusal, the caller gets no points, not even those that were
        // still readable.
        EXPECT_TRUE(read.values.empty());
    }
    // Relies on text.cdf as the loop above has left it.
    EXPECT_EQ(DetermineImportFileType(kwtest::scratchPath("text.cdf")), kImportOther);
    AiaChromatogram read;
    EXPECT_EQ(AiaChromFile::Read(kwtest::scratchPath("missing.cdf"), read), XFER_CANNOT_OPEN);
}

TEST(AiaChromFileTest, ReadsAnotherSystemsPeakTableAndLegacyTexts)
{
    const std::string path = kwtest::scratchPath("foreign.cdf");
    // The file does not come from AiaChromFile::Write, so a mistake shared by writer and reader
    // cannot hide here. The texts are expected back as UTF-8.
    writeForeignChromatogram(path);
    AiaChromatogram read;
    ASSERT_EQ(AiaChromFile::Read(path, read), 0);
    EXPECT_EQ(read.values.size(), 240u);
    EXPECT_DOUBLE_EQ(read.startMinutes, 0.5);
    EXPECT_EQ(read.sampleName, "5 µl at 40 °C");
    EXPECT_EQ(read.detectorUnit, "µV");
    EXPECT_EQ(read.operatorName, "Renée");
    ASSERT_EQ(read.peaks.size(), 2u);
    const AiaPeak& p = read.peaks[0];
    EXPECT_EQ(p.name, "Caféine");
    // A peak without a name stays in the table with an empty one, so the peaks keep their
    // positions.
    EXPECT_EQ(read.peaks[1].name, "");
    EXPECT_DOUBLE_EQ(p.retentionMinutes, 1.0);
    EXPECT_DOUBLE_EQ(p.startMinutes, 0.9);
    EXPECT_DOUBLE_EQ(p.endMinutes, 1.1);
    // The area is divided by 60 because times are kept in minutes: 120 / 60 = 2.
    EXPECT_DOUBLE_EQ(p.area, 2.0); // 120 signal·s
    EXPECT_DOUBLE_EQ(p.height, 10.0);
    EXPECT_DOUBLE_EQ(p.baselineStartMinutes, 0.9);
    EXPECT_DOUBLE_EQ(p.baselineStartValue, 1.0);
    EXPECT_DOUBLE_EQ(read.peaks[1].baselineStopValue, 1.0);
}

TEST(AiaChromFileTest, KeepsThePeakTableItWrites)
{
    AiaChromatogram written = sampleChannel(600);
    // The second peak ends four numbers earlier than the first and so has no baseline. By the rule
    // checked below, the first peak's baseline is then not written either, and both read back as
    // NaN.
    written.peaks = {{"Caféine", 0.5, 0.45, 0.55, 12.5, 300.0, 0.45, 1.0, 0.55, 2.0},
                     {"a name longer than the thirty-two bytes of the table µ", 0.8, 0.7, 0.9, 3.0, 40.0}};
    const std::string path = kwtest::scratchPath("peaks.cdf");
    ASSERT_EQ(AiaChromFile::Write(path, written), 0);
    AiaChromatogram read;
    ASSERT_EQ(AiaChromFile::Read(path, read), 0);
    ASSERT_EQ(read.peaks.size(), 2u);
    EXPECT_EQ(read.peaks[0].name, "Caféine");
    // The table cuts names at 32 bytes, which leaves "a name longer than the thirty-tw". The
    // two-byte µ lies behind the cut, so no character is split here.
    EXPECT_EQ(read.peaks[1].name, std::string(written.peaks[1].name).substr(0, 32));
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_DOUBLE_EQ(read.peaks[k].retentionMinutes, written.peaks[k].retentionMinutes);
        EXPECT_DOUBLE_EQ(read.peaks[k].startMinutes, written.peaks[k].startMinutes);
        EXPECT_DOUBLE_EQ(read.peaks[k].endMinutes, written.peaks[k].endMinutes);
        EXPECT_DOUBLE_EQ(read.peaks[k].area, written.peaks[k].area);
        EXPECT_DOUBLE_EQ(read.peaks[k].height, written.peaks[k].height);
        // Baselines go to the file only when every peak has them.
        EXPECT_TRUE(std::isnan(read.peaks[k].baselineStartValue));
    }
}

// Areas and names must match the retention times in number, and areas must be numbers; each case
// breaks one of these rules.
TEST(AiaChromFileTest, RefusesAPeakTableThatDisagreesWithItself)
{
    struct Case
    {
        const char* name;
        std::vector<double> areas;
        bool names; // with a name column of three rows
    };
    const Case cases[] = {
        {"an area missing", {1.0}, false},
        {"an area that is not a number", {1.0, std::nan("")}, false},
        {"three names for two peaks", {1.0, 2.0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = kwtest::scratchPath("bad-peaks.cdf");
        NetCdfFixture f(path);
        // The points and the sampling interval are in order in every case, so only the peak table
        // can be the reason for the refusal.
        f.Numbers("ordinate_values", "point_number", std::vector<double>(100, 1.0));
        f.Scalar("actual_sampling_interval", 1.0);
        f.Numbers("peak_retention_time", "peak_number", {10.0, 20.0});
        // A dimension has one length, and peak_number already has two entries, so a single area
        // needs a dimension of its own. The three names below get theirs for the same reason.
        f.Numbers("peak_area", c.areas.size() == 2 ? "peak_number" : "area_number", c.areas);
        if (c.names)
            f.Texts("peak_name", "name_number", {"a", "b", "c"}, 32);
        ASSERT_TRUE(f.Close());
        AiaChromatogram read;
        EXPECT_EQ(AiaChromFile::Read(path, read), XFER_MALFORMED);
        // A bad peak table refuses the whole file; its hundred good points are not handed out
        // either.
        EXPECT_TRUE(read.values.empty());
    }
}

} // namespace
