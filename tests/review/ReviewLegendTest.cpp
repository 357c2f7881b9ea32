// The legend lines of the review's plots, built from a chromatogram row held in memory.
#include <gtest/gtest.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/PeakFieldRow.h>
#include <model/data/Result.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>
#include <review/FullChrom.h>
#include <review/ReviewDoc.h>
#include <views/DrawDef2D.h>

namespace {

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
        vial->sampleName = "Caffeine std";
        injection->number = 3;
        injection->volume = 10.0;
    }

    CString name(int id, const FieldDefs& from) { return legendField(from, id).GetName(1); }

    SampleSetDB* sampleSet = new SampleSetDB;
    VialDB* vial = new VialDB;
    InjectionDB* injection = new InjectionDB;
    ChromDB chrom;
    FullChrom row{sampleSet, vial, injection, &chrom, false};
    DrawDef2D def;
};

TEST_F(ReviewLegendTest, TwoFieldsOfAChromatogramRowMakeOneLineEndingInABlank)
{
    def.legendFields.push_back(legendField(VialDB::GetFieldDefs(), 28769));
    def.legendFields.push_back(legendField(InjectionDB::GetFieldDefs(), 29974));
    const CString expected = name(28769, VialDB::GetFieldDefs()) + ": Caffeine std " +
                             name(29974, InjectionDB::GetFieldDefs()) + ": 3 ";
    EXPECT_EQ(ReviewDoc::BuildChromInfoText(&row, &def, nullptr, nullptr), expected);

    def.legendFields.clear();
    EXPECT_EQ(ReviewDoc::BuildChromInfoText(&row, &def, nullptr, nullptr), CString());
}

TEST_F(ReviewLegendTest, FieldsTheRowKindLacksGiveNothingAndPeakFieldsTheirNameEvenWithoutAValue)
{
    // A result field on a row without result: no entry.
    def.legendFields.push_back(legendField(Result::GetFieldDefs(), 30567));
    // A peak field the peak has, and one of another kind of peak.
    def.legendFields.push_back(legendField(PeakFieldRow::GetFieldDefs(), 30624));
    FieldDef pdaOnly(30690, FieldTypeDouble, 0, 0, 2, 0, 0, true, 0, 0, "PEAK", "PURITY_ANGLE");
    pdaOnly.title = "Purity Angle";
    def.legendFields.push_back(pdaOnly);
    // A restricted field: gone from the legend of a user without privilege 115 (none is logged on).
    def.legendFields.push_back(legendField(PeakFieldRow::GetFieldDefs(), 30631));
    Peak peak;
    peak.retentionTime = 4.25;
    peak.area = 1234.0;
    const CString rt = name(30624, PeakFieldRow::GetFieldDefs());
    EXPECT_EQ(ReviewDoc::BuildChromInfoText(&row, &def, nullptr, &peak),
              rt + ": 4.250 " + pdaOnly.GetName(1) + ":  ");
    // Without a peak a peak field is looked up in the row, which does not know it.
    EXPECT_EQ(ReviewDoc::BuildChromInfoText(&row, &def, nullptr, nullptr), CString());
}

} // namespace
