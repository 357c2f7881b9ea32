// A sample-set line as a chromatographer types it: its sample name, replicate count and amounts travel
// with the line through stored methods and copies, lines written before the amounts existed still read,
// and the typed counts and factors are checked before a run can use them.
#include <QDataStream>
#include <QIODevice>
#include <gtest/gtest.h>
#include <model/data/ModelStream.h>
#include <model/data/SampleSetLine.h>
#include <model/data/SampleSetLineCopy.h>

namespace {

// Amount 25.5, dilution 10 and the two components differ from what a line without amounts reads as
// (1.0, 1.0 and none), so a value lost on the way cannot pass as a default.
SampleSetLine typedStandard()
{
    SampleSetLine line(SampleSetLine::kInjectStandards);
    line.sampleName = "Caffeine std 2";
    line.platePosition = "1:A,2";
    line.methSetName = "Assay";
    line.injections = 2;
    line.runTime = 5.0;
    line.injVolume = 10.0;
    line.dataStart = 0.5;
    line.sampleAmount = 25.5;
    line.dilution = 10.0;
    line.componentAmounts = {{"Caffeine", 2.5}, {"Theobromine", 1.25}};
    return line;
}

// The line as the version before the amounts wrote it (with its data start).
QByteArray withoutAmounts(const SampleSetLine& line)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream holds no field names, so order and widths must match what Read expects for this
    // layout; the qint32 casts fix the width of the integers. Moving one item would shift all that
    // follow it.
    out << qint32(line.number) << qint32(line.function) << line.methSetName << line.platePosition
        << line.runTime << line.injVolume << line.injectorInfo << qint32(line.injections)
        << qint32(line.runDialogValue) << line.parameterXml << line.sampleName << qint32(line.sampleType)
        << line.label << line.dataStart;
    return bytes;
}

TEST(SampleSetLineTest, TheTypedSampleTravelsWithTheLineAndOlderLinesReadWithoutDilution)
{
    const SampleSetLine line = typedStandard();
    QByteArray bytes;
    {
        // The inner block ends the writing stream before the bytes are read back.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        line.Write(out);
    }
    SampleSetLine back;
    QDataStream in(bytes);
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back, line);

    std::vector<SampleSetLine> pasted;
    ASSERT_TRUE(SampleSetLineCopy::Read(SampleSetLineCopy::Write({line, line}), pasted));
    EXPECT_EQ(pasted, (std::vector<SampleSetLine>{line, line}));

    SampleSetLine older;
    const QByteArray oldBytes = withoutAmounts(line);
    QDataStream oldIn(oldBytes);
    // The 2 tells Read which layout the bytes have. It then stops after the data start, and the
    // amounts keep neutral values: 1.0 for sample amount and dilution, and no components.
    ASSERT_TRUE(older.Read(oldIn, 2));
    EXPECT_EQ(older.sampleName, line.sampleName);
    EXPECT_EQ(older.injections, 2);
    EXPECT_EQ(older.dataStart, 0.5);
    EXPECT_EQ(older.sampleAmount, 1.0);
    EXPECT_EQ(older.dilution, 1.0);
    EXPECT_TRUE(older.componentAmounts.empty());

    // A copy the version before put on the clipboard still pastes.
    QByteArray oldCopy;
    {
        QDataStream out(&oldCopy, QIODevice::WriteOnly);
        // The header ends with the layout version, the same 2 as passed to Read above, and the
        // number of lines that follow, here 1.
        out << quint32(0x53534C31) << quint32(2) << quint32(1);
        // Appended as raw bytes, since writing a QByteArray through the stream would put its
        // length in front and the line would no longer start where Read looks for it.
        oldCopy.append(withoutAmounts(line));
    }
    ASSERT_TRUE(SampleSetLineCopy::Read(oldCopy, pasted));
    // `pasted` held two lines from the earlier paste; a size of 1 shows that Read replaces the
    // list and does not add to it.
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0].sampleName, line.sampleName);
    EXPECT_EQ(pasted[0].dilution, 1.0);
}

TEST(SampleSetLineTest, TheTableLeadsWithTheSampleAndRefusesCountsAndFactorsARunCannotUse)
{
    const FieldDefs& defs = SampleSetLine::GetFieldDefs();
    std::vector<int> leading;
    // The second bound keeps a dictionary shorter than nine fields from being read past its end;
    // the comparison then fails on the length.
    for (size_t i = 0; i < 9 && i < defs.size(); ++i)
        leading.push_back(defs[i].id);
    EXPECT_EQ(leading, (std::vector<int>{SampleSetLine::kSampleNameField, 30222, 28768,
                                         SampleSetLine::kInjectionsField, 30225, 30230, SampleSetLine::kRunTimeField,
                                         SampleSetLine::kSampleAmountField, SampleSetLine::kDilutionField}));

    struct Case
    {
        int field;
        const char* text;
        bool accepted;
    };
    // Injections must be a whole number: 2 passes, while 0, 100, 1.5 and an empty cell are
    // refused. Amount and dilution must be above zero, so 25.5 and 10 pass, and 0 or -1 do not. An
    // empty sample name is allowed.
    const Case cases[] = {
        {SampleSetLine::kInjectionsField, "2", true},    {SampleSetLine::kInjectionsField, "0", false},
        {SampleSetLine::kInjectionsField, "100", false}, {SampleSetLine::kInjectionsField, "", false},
        {SampleSetLine::kInjectionsField, "1.5", false}, {SampleSetLine::kSampleAmountField, "25.5", true},
        {SampleSetLine::kSampleAmountField, "0", false}, {SampleSetLine::kSampleAmountField, "-1", false},
        {SampleSetLine::kDilutionField, "10", true},     {SampleSetLine::kDilutionField, "0", false},
        {SampleSetLine::kDilutionField, "", false},      {SampleSetLine::kSampleNameField, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " '" << c.text << "'");
        const int index = defs.Find(c.field);
        // Find gives a negative index for an unknown field, which the cast to size_t below would
        // turn into a huge one, so the test stops here.
        ASSERT_GE(index, 0);
        SampleSetLine line = typedStandard();
        // A refused entry must leave the whole line as it was, not only the edited field. The copy
        // is taken before Set, so the comparison also catches a value written before it was
        // checked.
        const SampleSetLine before = line;
        CString message;
        const int rc = defs[size_t(index)].Set(&line, CString(c.text), true, message);
        EXPECT_EQ(rc == 0, c.accepted) << message.toQString().toStdString();
        if (!c.accepted)
            EXPECT_EQ(line, before);
    }
}

} // namespace
