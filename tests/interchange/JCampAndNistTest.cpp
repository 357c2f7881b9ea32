/*
 * Round-trip and refusal tests for two exchange formats, JCAMP-DX chromatograms and NIST peak-list
 * records. The JCAMP tests build channels from a sine curve, write them to a scratch file, read
 * them back and compare field by field; two others alter or handcraft the bytes before reading.
 * The NIST tests append records and check either the exact bytes or the spectra read back. Status
 * 0 means success, and the XFER_ codes tell the kinds of refusal apart.
 */
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <interchange/InterchangeStatus.h>
#include <interchange/JCampFile.h>
#include <interchange/NistFile.h>
#include <tests/support/TestEnvironment.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so the failure shows
// only when the caller compares the text.
QByteArray contents(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Values follow scale * sin(i / 7): zero at i = 0, close to scale at i = 11 (11 / 7 = 1.571), and
// of the opposite sign from i = 22. A positive scale therefore needs at least two points to give
// expectSameChannel a largest value above zero.
AiaChromatogram channel(const char* detector, std::size_t points, double scale)
{
    AiaChromatogram c;
    c.detectorName = detector;
    c.detectorUnit = "mAU";
    c.sampleName = "Lot 17";
    c.startMinutes = 0.5;
    c.intervalMinutes = 0.01;
    for (std::size_t i = 0; i < points; ++i)
        c.values.push_back(scale * std::sin(double(i) / 7.0));
    return c;
}

// Nine significant digits of the largest value survive the scaled integers.
void expectSameChannel(const AiaChromatogram& read, const AiaChromatogram& written)
{
    EXPECT_EQ(read.detectorName, written.detectorName);
    EXPECT_EQ(read.detectorUnit, written.detectorUnit);
    EXPECT_DOUBLE_EQ(read.startMinutes, written.startMinutes);
    EXPECT_NEAR(read.intervalMinutes, written.intervalMinutes, 1e-12);
    // The loop below indexes both lists, so the sizes must agree first. A failed ASSERT leaves
    // this helper only; the calling test carries on.
    ASSERT_EQ(read.values.size(), written.values.size());
    // This is the signed maximum, not the largest magnitude, so the written channel must be
    // non-empty and hold a positive value. A maximum of 1500 allows an error of 1.5e-6 per point,
    // one of 2e-4 only 2e-13.
    const double largest = *std::max_element(written.values.begin(), written.values.end());
    for (std::size_t i = 0; i < read.values.size(); ++i)
        ASSERT_NEAR(read.values[i], written.values[i], largest * 1e-9) << i;
}

TEST(JCampFileTest, WritesOneChannelOrALinkedFileAndReadsThemBack)
{
    const std::vector<AiaChromatogram> one = {channel("UV 254", 1001, 1500.0)};
    const std::vector<AiaChromatogram> two = {channel("UV 254", 20, 3.0), channel("RI", 17, 2e-4)};
    // Both rounds use the same path and the linked pair goes last, so new.jdx holds the
    // two-channel file when its labels are checked after the loop.
    for (const auto* written : {&one, &two}) {
        SCOPED_TRACE(written->size());
        const std::string path = kwtest::scratchPath("new.jdx");
        // Removing the old file makes each round start from nothing, so a write cannot pass on
        // what the round before left behind.
        std::remove(path.c_str());
        ASSERT_EQ(JCampFile::Write(path, *written), 0);
        std::vector<AiaChromatogram> read;
        ASSERT_EQ(JCampFile::Read(path, read), 0);
        ASSERT_EQ(read.size(), written->size());
        for (std::size_t i = 0; i < read.size(); ++i)
            expectSameChannel(read[i], (*written)[i]);
    }
    const QByteArray text = contents(kwtest::scratchPath("new.jdx"));
    // These labels belong to the linked file: two blocks for two channels, and 17 points for the
    // RI channel in the second block.
    for (const char* label : {"##JCAMP-DX=5.01", "##DATA TYPE=LINK", "##BLOCKS=2", "##BLOCK_ID=2",
                              "##XYDATA=(X++(Y..Y))", "##NPOINTS=17", "##XUNITS=MINUTES"})
        EXPECT_TRUE(text.contains(label)) << label;
    EXPECT_EQ(JCampFile::Write(kwtest::scratchPath("none.jdx"), {}), XFER_NO_DATA);
}

// The standard's lines are at most 80 characters: with the widest numbers (a start time of fifteen
// digits, nine-digit values with their signs) and texts far longer than a line, none is longer, and the
// texts come back whole.
TEST(JCampFileTest, EveryLineFitsEightyCharacters)
{
    // The negative scale puts a minus sign on the first values after zero, and 500 points cover
    // about eleven sine periods, so long runs of both signs occur. The maximum stays positive, as
    // expectSameChannel requires.
    AiaChromatogram c = channel("UV 254", 500, -1.5e9);
    c.startMinutes = -123.456789012345;
    c.intervalMinutes = 1.0 / 3.0;
    // The run of # signs matters because ## at the start of a line opens a label in JCAMP-DX: a
    // text wrapped inside the run must not be taken for one when read back.
    c.detectorName = std::string(150, 'D') + " µ########";
    c.sampleName = "#" + std::string(90, 'x') + "°";
    // In UTF-8 the µ takes two bytes, here the 80th and 81st of the text, so that wrapping by
    // bytes has a character near the limit that must not be split.
    c.detectorUnit = std::string(79, 'u') + "µV";
    const std::string path = kwtest::scratchPath("wide.jdx");
    ASSERT_EQ(JCampFile::Write(path, {c, channel("RI", 40, 2e-4)}), 0);
    const QList<QByteArray> lines = contents(path).split('\n');
    // The size counts bytes, which is stricter than characters for texts with µ or °.
    for (const QByteArray& line : lines)
        EXPECT_LE(line.size(), 80) << line.toStdString();
    std::vector<AiaChromatogram> read;
    ASSERT_EQ(JCampFile::Read(path, read), 0);
    ASSERT_EQ(read.size(), 2u);
    expectSameChannel(read[0], c);
    // Checked here because expectSameChannel does not compare sample names.
    EXPECT_EQ(read[0].sampleName, c.sampleName);
}

// Files of older systems hold their texts in Windows-1252.
TEST(JCampFileTest, ReadsLegacyTextAsUtf8)
{
    const std::string path = kwtest::scratchPath("legacy.jdx");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The literal is split after \xB0 because C is a hex digit and would be drawn into the escape.
    // The sample name is expected from ORIGIN, not from TITLE. The table line starts with the
    // abscissa 0, and 1 and 2 are the two ordinates that NPOINTS announces.
    file.write(
        "##TITLE=RI\n##JCAMP-DX=5.01\n##ORIGIN=5 \xB5l at 40 \xB0"
        "C\n##YUNITS=\xB5V\n##FIRSTX=0\n##LASTX=1\n##NPOINTS=2\n##XYDATA=(X++(Y..Y))\n0 1 2\n##END=\n");
    // Closing flushes the buffered bytes; the reader opens the file by itself and could otherwise
    // find it incomplete.
    file.close();
    std::vector<AiaChromatogram> read;
    ASSERT_EQ(JCampFile::Read(path, read), 0);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].sampleName, "5 µl at 40 °C");
    EXPECT_EQ(read[0].detectorUnit, "µV");
}

TEST(JCampFileTest, RefusesATableThatDisagreesWithItsPointCount)
{
    const std::string path = kwtest::scratchPath("short.jdx");
    ASSERT_EQ(JCampFile::Write(path, {channel("UV", 30, 1.0)}), 0);
    QByteArray text = contents(path);
    // Only the announced count changes; the table still holds 30 values, one short of 31.
    text.replace("##NPOINTS=30", "##NPOINTS=31");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    std::vector<AiaChromatogram> read;
    EXPECT_EQ(JCampFile::Read(path, read), XFER_MALFORMED);
    EXPECT_TRUE(read.empty());
}

TEST(NistFileTest, AppendsOneRecordPerSpectrum)
{
    // Export appends and nothing here removes the file, so the exact comparison below needs
    // library.msp to be absent or empty at the start.
    const std::string path = kwtest::scratchPath("library.msp");
    ASSERT_EQ(NistFile::ExportSpectrum(path, {"Caffeine", "scan 12\nat 3.2 min", {194, 109}, {999, 400.5}}),
              0);
    ASSERT_EQ(NistFile::ExportSpectrum(path, {"Benzene", "", {78}, {999}}), 0);
    // The line break inside the comment became a space, since a record is read line by line. The
    // empty comment of Benzene gives no Comments line at all, and a blank line closes each record.
    EXPECT_EQ(contents(path),
              QByteArray("Name: Caffeine\nComments: scan 12 at 3.2 min\nNum Peaks: 2\n194 999\n"
                         "109 400.5\n\nName: Benzene\nNum Peaks: 1\n78 999\n\n"));
    EXPECT_EQ(NistFile::ExportSpectrum(path, {"Empty", "", {}, {}}), XFER_NO_DATA);
    EXPECT_EQ(NistFile::ExportSpectrum(path, {"Odd", "", {1, 2}, {3}}), XFER_MALFORMED);
    EXPECT_EQ(NistFile::ExportSpectrum(kwtest::scratchPath("no-such-folder/x.msp"), {"A", "", {1}, {1}}),
              XFER_CANNOT_WRITE);
}

TEST(NistFileTest, ReadsTheRecordsItWroteAndSkipsDamagedOnes)
{
    const std::string path = kwtest::scratchPath("read.msp");
    ASSERT_EQ(NistFile::ExportSpectrum(path, {"Caffeine", "scan 12", {194, 109}, {999, 400.5}}), 0);
    {
        // The inner scope closes the file, and so flushes it, before Read opens it.
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        // Damaged records, each skipped: a count that does not match, a pair that is not a number, no
        // name, no count, a count over the limit; then one written by another program, pairs on a line.
        file.write("Name: Short\nNum Peaks: 3\n1 2\n3 4\n\n"
                   "Name: Garbled\nNum Peaks: 1\n12 x\n\n"
                   "Num Peaks: 1\n5 6\n\n"
                   "Name: Uncounted\n5 6\n\n"
                   "Name: Huge\nNum Peaks: 99999999\n1 1\n\n"
                   "NAME: Benzene\r\nMW: 78\r\nNum peaks: 3\r\n51 120; 52 180 \"a\";\r\n78 999;\r\n\r\n");
    }
    std::vector<MsSpectrum> read;
    // Starting at -1 shows that Read sets the count itself.
    int skipped = -1;
    ASSERT_EQ(NistFile::Read(path, read, skipped), 0);
    EXPECT_EQ(skipped, 5);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "Caffeine");
    EXPECT_EQ(read[0].comment, "scan 12");
    // Peaks keep the order of the file, 194 before 109; they are not sorted by mass here.
    EXPECT_EQ(read[0].masses, (std::vector<double>{194, 109}));
    EXPECT_EQ(read[0].intensities, (std::vector<double>{999, 400.5}));
    // The foreign record shows what the reader tolerates: keys in other letter case, Windows line
    // ends, an unknown MW line, semicolons between pairs and a quoted note after a pair. Its three
    // pairs on two lines match the count of 3.
    EXPECT_EQ(read[1].name, "Benzene");
    EXPECT_EQ(read[1].masses, (std::vector<double>{51, 52, 78}));
    EXPECT_EQ(read[1].intensities, (std::vector<double>{120, 180, 999}));

    EXPECT_EQ(NistFile::Read(kwtest::scratchPath("missing.msp"), read, skipped), XFER_CANNOT_OPEN);
    const std::string empty = kwtest::scratchPath("empty.msp");
    {
        QFile file(QString::fromStdString(empty));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Name: Nothing\nNum Peaks: 0\n\n");
    }
    // A record with zero peaks counts as skipped, and a file with no usable record is refused. The
    // vector held two spectra and the counter 5 after the first read, so both must have been
    // reset.
    EXPECT_EQ(NistFile::Read(empty, read, skipped), XFER_NO_DATA);
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(skipped, 1);
}

} // namespace
