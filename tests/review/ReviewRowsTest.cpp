// The review's table rows: which fields each kind of row offers and from which of its parts each field
// reads, and the finders of the row lists.
#include <base/data/Environment.h>
#include <base/data/FieldDefs.h>
#include <gtest/gtest.h>
#include <model/data/CalCurveLC.h>
#include <model/data/CalPointLC.h>
#include <model/data/SampleSetDB.h>
#include <review/FullChroms.h>
#include <review/ReviewRowArrays.h>

namespace {

// Outside the edition, chromatogram and sub-result rows offer this field. Result and calibration
// point rows must lack it in both modes, so one id serves both as a present and as an absent
// field.
constexpr int kCheckBoxField = 26409;

bool has(const FieldDefs& fields, int id)
{
    // Find answers with an index, so 0 is a hit and a negative number means the dictionary lacks
    // the field.
    return fields.Find(id) >= 0;
}

TEST(ReviewRowsTest, EachRowKindOffersItsOwnFieldsWithoutTheRemovedOnes)
{
    struct Case
    {
        const char* name;
        // The builder is kept as a pointer and called in each pass, so the dictionary is asked for
        // after SetTolvane has chosen the mode.
        const FieldDefs& (*fields)();
        std::vector<int> present;
        std::vector<int> absent;
    };
    const Case cases[] = {
        {"chromatogram", &FullChrom::BuildFieldDefs, {kCheckBoxField}, {}},
        {"result", &FullResult::BuildFieldDefs, {}, {kCheckBoxField}},
        {"sub-result", &FullResult::BuildSubResultFieldDefs, {kCheckBoxField}, {29994, 29996, 29992}},
        {"LC curve", &FullCurveLC::BuildFieldDefs, {}, {31447}},
        {"GPC curve", &FullCurveGPC::BuildFieldDefs, {}, {31447}},
        {"LC point", &FullCalPointLC::BuildFieldDefs, {}, {30000, 30566, 28764, kCheckBoxField}},
        {"GPC point", &FullCalPointGPC::BuildFieldDefs, {}, {30000, 30566, 28764, kCheckBoxField}},
    };
    // The same process runs both modes, so a builder that answered the second pass with the first
    // pass's check-box dictionary would fail. The loop ends with the edition on, the state the
    // next test also puts back when it finishes.
    for (const bool edition : {false, true}) {
        Environment::SetTolvane(edition);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (edition ? " in the edition" : ""));
            const FieldDefs& fields = c.fields();
            // Without this, an empty dictionary would meet all the expectations about absent
            // fields.
            EXPECT_GT(int(fields.size()), 0);
            for (const int id : c.present)
                EXPECT_EQ(has(fields, id), !edition) << id; // the edition has no check-box column
            for (const int id : c.absent)
                EXPECT_FALSE(has(fields, id)) << id;
        }
    }
}

TEST(ReviewRowsTest, TheCheckBoxLivesInTheRowAndEachRowAnswersItsKindsFields)
{
    Environment::SetTolvane(false);
    auto* sampleSet = new SampleSetDB;
    FullChrom chrom(sampleSet, nullptr, nullptr, nullptr, false);
    const FieldDefs& fields = chrom.VGetFieldDefs();
    const int index = fields.Find(kCheckBoxField);
    ASSERT_GE(index, 0);
    const FieldDef& checkBox = fields[size_t(index)];
    EXPECT_EQ(checkBox.type, FieldTypeBool);
    // RecordOf turns a row into the object a field reads from: here the row itself, for the
    // sample-set field below the row's sample set.
    EXPECT_EQ(checkBox.RecordOf(&chrom), &chrom);
    CString unchecked;
    checkBox.Get(checkBox.RecordOf(&chrom), unchecked);
    // The flag is set directly and the field read again. The test asks only that the two texts
    // differ, not what they say.
    chrom.m_bRowFlag = 1;
    CString checked;
    checkBox.Get(checkBox.RecordOf(&chrom), checked);
    EXPECT_NE(checked, unchecked);

    // A sample-set field reads the row's sample set, which the row made for itself.
    const int sampleSetField = int(fields.size()) - 1;
    // The last field of the dictionary is taken as a sample-set field, so this relies on the order
    // in which the dictionary is built.
    EXPECT_EQ(fields[size_t(sampleSetField)].RecordOf(&chrom), sampleSet);

    SampleSetDB shared;
    FullResult result(&shared, nullptr, nullptr, nullptr, nullptr);
    const FullChrom& asChrom = result;
    // The addresses are compared, not the contents: the virtual call through the base reference
    // must hand out the very dictionary of the derived kind.
    EXPECT_EQ(&asChrom.VGetFieldDefs(), &FullResult::BuildFieldDefs());
    const FullCurveGPC gpcCurve(nullptr, nullptr);
    const FullCurveLC& asCurve = gpcCurve;
    EXPECT_EQ(&asCurve.VGetFieldDefs(), &FullCurveGPC::BuildFieldDefs());
    Environment::SetTolvane(true);
}

TEST(ReviewRowsTest, FindersScanFromTheStartIndexAndTheFirstMatchWins)
{
    FullCalPointLCs points;
    CalPointLC first;
    CalPointLC second;
    // The same point stands in rows 0 and 2, so the start index decides which of them is found.
    for (CalPointLC* point : {&first, &second, &first})
        points.Add(new FullCalPointLC(point, new SampleSetDB, nullptr, nullptr, nullptr, nullptr));
    struct Case
    {
        const CalPointLC* point;
        int start;
        bool found;
        int index;
    };
    // Starting at 1 skips row 0 and finds the first point at 2. Starting at 3, the size of the
    // list, leaves nothing to scan. On a miss the index keeps its -7.
    for (const Case& c : {Case{&first, 0, true, 0}, Case{&first, 1, true, 2}, Case{&second, 1, true, 1},
                          Case{&second, 2, false, -7}, Case{&first, 3, false, -7}}) {
        SCOPED_TRACE(c.start);
        int index = -7;
        EXPECT_EQ(points.FindPoint(c.point, &index, c.start), c.found);
        EXPECT_EQ(index, c.index);
    }
    for (int i = 0; i < points.GetSize(); ++i)
        delete points[i]->m_pSampleSet;

    FullCurveLCs curves;
    CalCurveLC curve;
    // The finders also accept a null index pointer when only the yes or no matters.
    curves.Add(new FullCurveLC(&curve, nullptr));
    EXPECT_TRUE(curves.FindCurve(&curve));
    EXPECT_FALSE(curves.FindCurve(&curve, nullptr, curves.GetSize()));

    FullChroms rows;
    EXPECT_FALSE(rows.FindChromId(1, nullptr, rows.GetSize()));
}

} // namespace
