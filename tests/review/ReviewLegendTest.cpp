// The legend lines of the review's plots, built from a chromatogram row held in memory.
#include <gtest/gtest.h>
#include <model/data/CalCurveLC.h>
#include <model/data/CalPointLC.h>
#include <model/data/Calib.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/PeakFieldRow.h>
#include <model/data/PeakMS.h>
#include <model/data/PeakPDA.h>
#include <model/data/Result.h>
#include <model/data/ResultSub.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>
#include <review/FullCalPointLC.h>
#include <review/FullChrom.h>
#include <review/FullCurveLC.h>
#include <review/FullResult.h>
#include <review/ReviewDoc.h>
#include <views/DrawDef2D.h>

namespace {

// Checks the text of legend lines, and the field lists behind them, on model objects filled by
// hand, without storing anything. A test picks field definitions out of the model classes, puts
// them in the plot definition's legend and has the document build the line from the row plus an
// optional result or peak. Each entry reads as name, colon, blank, value, blank, and the expected
// names come from the definitions themselves. The lookup below reports a missing id as a non-fatal
// failure and returns an empty definition, so the test goes on without a null pointer.
FieldDef legendField(const FieldDefs& from, int id)
{
    const FieldDef* def = from.GetDef(id);
    EXPECT_NE(def, nullptr) << id;
    return def != nullptr ? *def : FieldDef();
}

class ReviewLegendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These values are the ones that reappear in the expected lines.
        sampleSet->name = "Run 12";
        vial->sampleName = "Caffeine std";
        injection->number = 3;
        injection->volume = 10.0;
    }

    CString name(int id, const FieldDefs& from) { return legendField(from, id).GetName(1); }

    SampleSetDB* sampleSet = new SampleSetDB;
    VialDB* vial = new VialDB;
    InjectionDB* injection = new InjectionDB;
    ChromDB chrom;
    // Members are initialised in the order they are declared, so the row must stay below the four
    // objects it is built from.
    FullChrom row{sampleSet, vial, injection, &chrom, false};
    DrawDef2D def;
};

TEST_F(ReviewLegendTest, TwoFieldsOfAChromatogramRowMakeOneLineEndingInABlank)
{
    def.legendFields.push_back(legendField(VialDB::GetFieldDefs(), 99));
    def.legendFields.push_back(legendField(InjectionDB::GetFieldDefs(), 29974));
    // With the values from SetUp the line is the first name, ": Caffeine std ", the second name
    // and ": 3 ". The last blank belongs to the entry and is not trimmed.
    const CString expected = name(99, VialDB::GetFieldDefs()) + ": Caffeine std " +
                             name(29974, InjectionDB::GetFieldDefs()) + ": 3 ";
    EXPECT_EQ(ReviewDoc::BuildChromInfoText(&row, &def, nullptr, nullptr), expected);

    def.legendFields.clear();
    // No fields give an empty text, not a lone blank.
    EXPECT_EQ(ReviewDoc::BuildChromInfoText(&row, &def, nullptr, nullptr), CString());
}

TEST_F(ReviewLegendTest, FieldsTheRowKindLacksGiveNothingAndPeakFieldsTheirNameEvenWithoutAValue)
{
    // A result field on a row without result: no entry.
    def.legendFields.push_back(legendField(Result::GetFieldDefs(), 30567));
    // A peak field the peak has, and one of another kind of peak.
    def.legendFields.push_back(legendField(PeakFieldRow::GetFieldDefs(), 30624));
    // Built by hand as a column of the PEAK table that PeakFieldRow does not offer, so the peak is
    // asked for a value it cannot give.
    FieldDef pdaOnly(30690, FieldTypeDouble, 0, 0, 2, 0, 0, true, 0, 0, "PEAK", "PURITY_ANGLE");
    pdaOnly.title = "Purity Angle";
    def.legendFields.push_back(pdaOnly);
    // A restricted field: gone from the legend of a user without privilege 115 (none is logged on).
    def.legendFields.push_back(legendField(PeakFieldRow::GetFieldDefs(), 30631));
    PeakFieldRow peak;
    peak.retentionTime = 4.25;
    peak.area = 1234.0;
    const CString rt = name(30624, PeakFieldRow::GetFieldDefs());
    // Of the four fields two leave a trace. The result field and the restricted one vanish with
    // their names, while the purity angle keeps its name. Its two blanks are the one after the
    // colon and the one that ends the entry, with an empty value between them. The time 4.25 is
    // written with three decimals.
    EXPECT_EQ(ReviewDoc::BuildChromInfoText(&row, &def, nullptr, &peak),
              rt + ": 4.250 " + pdaOnly.GetName(1) + ":  ");
    // Without a peak a peak field is looked up in the row, which does not know it.
    EXPECT_EQ(ReviewDoc::BuildChromInfoText(&row, &def, nullptr, nullptr), CString());
}

TEST_F(ReviewLegendTest, ARowListReadsEachFieldFromThePartThatHoldsIt)
{
    Result result;
    result.procMethName = "Assay";
    CalCurveLC curve;
    curve.name = "Caffeine";
    Calib calib;
    calib.systemName = "HPLC 1";
    CalPointLC point;
    point.amount = 2.5;
    // The three rows share the fixture's sample set, vial and injection, so a value such as
    // "Caffeine std" can be reached through different kinds of row.
    FullResult resultRow(sampleSet, vial, injection, &chrom, &result);
    FullCurveLC curveRow(&curve, &calib);
    FullCalPointLC pointRow(&point, sampleSet, vial, injection, &chrom, &result);
    struct Case
    {
        const char* what;
        const FieldDefs& fields;
        // Untyped because the row classes differ. The pointer must therefore be of the class whose
        // list stands in fields; the compiler cannot notice a wrong pair.
        const void* row;
        int id;
        const char* value; // null: the list lacks the field
    };
    // An empty value and a null one mean different things. Field 32132 is in the result row's list
    // but has nothing to show here, so it reads as empty text; the list for sub-results does not
    // have it at all.
    const Case cases[] = {
        {"chromatogram row, vial", FullChrom::BuildFieldDefs(), &row, 99, "Caffeine std"},
        {"chromatogram row, sample set", FullChrom::BuildFieldDefs(), &row, 30352, "Run 12"},
        {"chromatogram row, result", FullChrom::BuildFieldDefs(), &row, 30567, nullptr},
        {"result row, result", FullResult::BuildFieldDefs(), &resultRow, 30567, "Assay"},
        {"result row, injection", FullResult::BuildFieldDefs(), &resultRow, 29974, "3"},
        {"result row, result set", FullResult::BuildFieldDefs(), &resultRow, 32132, ""},
        {"sub-result row, result set", FullResult::BuildSubResultFieldDefs(), &resultRow, 32132, nullptr},
        {"curve row, curve", FullCurveLC::BuildFieldDefs(), &curveRow, 31470, "Caffeine"},
        {"curve row, calibration", FullCurveLC::BuildFieldDefs(), &curveRow, 31441, "HPLC 1"},
        {"curve row, calibration id", FullCurveLC::BuildFieldDefs(), &curveRow, 31447, nullptr},
        {"point row, point", FullCalPointLC::BuildFieldDefs(), &pointRow, 31533, "2.5000"},
        {"point row, result", FullCalPointLC::BuildFieldDefs(), &pointRow, 30567, "Assay"},
        {"point row, vial", FullCalPointLC::BuildFieldDefs(), &pointRow, 99, "Caffeine std"},
        {"point row, result id", FullCalPointLC::BuildFieldDefs(), &pointRow, 30566, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FieldDef* field = c.fields.GetDef(c.id);
        // Checks both directions: a field that should be absent must not be found, and one that
        // should be present must be. Only then are absent ones passed over.
        ASSERT_EQ(field != nullptr, c.value != nullptr);
        if (field == nullptr)
            continue;
        CString text;
        // RecordOf leads from the whole row to the part that holds the field, and Get formats the
        // value from that part. For the point row, 31533 leads to the calibration point, whose
        // amount 2.5 becomes "2.5000".
        field->Get(field->RecordOf(c.row), text);
        EXPECT_EQ(text, c.value);
    }
}

TEST_F(ReviewLegendTest, AResultLegendReadsTheResultAndAPeakOfAnotherKindLeavesItsFieldEmpty)
{
    Result result;
    result.procMethName = "Assay";
    ResultSub sub;
    sub.procMethName = "Assay";
    // The two fields come from different places: the method name from the result passed in, the
    // sample set name from the row. The same definition, taken from Result, must also work when a
    // ResultSub is passed.
    def.legendFields.push_back(legendField(Result::GetFieldDefs(), 30567));
    def.legendFields.push_back(legendField(SampleSetDB::GetFieldDefs(), 30352));
    const CString method = name(30567, Result::GetFieldDefs());
    const CString set = name(30352, SampleSetDB::GetFieldDefs());
    EXPECT_EQ(ReviewDoc::BuildChromInfoText(&row, &def, &result, nullptr),
              method + ": Assay " + set + ": Run 12 ");
    EXPECT_EQ(ReviewDoc::BuildChromInfoText(&row, &def, &sub, nullptr),
              method + ": Assay " + set + ": Run 12 ");

    // A stored legend knows its fields by id only; the purity angle is still a peak field.
    def.legendFields.clear();
    FieldDef purityAngle = legendField(PeakPDA::GetFieldDefs(), 30690);
    // Without its table name the copied definition can be recognised as a peak field by its id
    // alone.
    purityAngle.table.Empty();
    def.legendFields.push_back(purityAngle);
    PeakPDA pda;
    *pda.pda.Of(PeakPDA::kFields, 30690) = 0.5;
    const CString angle = purityAngle.GetName(1);
    EXPECT_EQ(ReviewDoc::BuildChromInfoText(&row, &def, nullptr, &pda), angle + ": 0.500 ");
    PeakMS ms;
    // This peak has no purity angle, so the name stays with an empty value, whereas the PDA peak
    // above gave "0.500".
    EXPECT_EQ(ReviewDoc::BuildChromInfoText(&row, &def, nullptr, &ms), angle + ":  ");
}

} // namespace
