// The field dictionaries of the review's table rows: each field reads and writes its own value in a row of
// its kind, and a value nobody computed yet reads as an empty cell.
#include <base/data/ViewableFields.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <model/data/CalAvg.h>
#include <model/data/CalCurveGPC.h>
#include <model/data/CalPointGPC.h>
#include <model/data/Calib.h>
#include <model/data/Dist.h>
#include <model/data/LSDist.h>
#include <model/data/MSMatch.h>
#include <model/data/PatMatchRegionResult.h>
#include <model/data/PeakCE.h>
#include <model/data/PeakGPCV.h>
#include <model/data/PeakMS.h>
#include <model/data/PeakPDA.h>
#include <model/data/PeakSub.h>
#include <model/data/Purity.h>
#include <model/data/UVMatch.h>
#include <set>

namespace {

// One kind of row for the table-driven test. The dictionary is held by reference, so it must
// outlive the table, and `make` hides the row's type behind a void pointer, as the fields' Get and
// Set take it.
struct RowKind
{
    const char* name;
    const FieldDefs& fields;
    std::function<std::shared_ptr<void>()> make;
    const char* someComputedField; // a value left unset until computed, or null
};

// Each call of the returned function makes a fresh row. The shared_ptr<void> still destroys it as
// a T, because the deleter is fixed when make_shared creates the object.
template <class T> std::function<std::shared_ptr<void>()> maker()
{
    return [] { return std::shared_ptr<void>(std::make_shared<T>()); };
}

// The void pointer carries no type, so the row must be of the kind the field was defined for;
// nothing here can check that.
CString valueOf(const FieldDef& field, const void* row)
{
    CString text;
    field.Get(row, text);
    return text;
}

} // namespace

TEST(RowFieldDictionaries, EachFieldKeepsItsOwnValueAndUncomputedOnesReadEmpty)
{
    const RowKind kinds[] = {
        {"LC peak", PeakFieldRow::GetFieldDefs(), maker<PeakFieldRow>(), "30820"},
        {"PDA peak", PeakPDA::GetFieldDefs(), maker<PeakPDA>(), "30690"},
        {"MS peak", PeakMS::GetFieldDefs(), maker<PeakMS>(), "30768"},
        {"CE peak", PeakCE::GetFieldDefs(), maker<PeakCE>(), "30850"},
        {"sub-result peak", PeakSub::GetFieldDefs(), maker<PeakSub>(), "30920"},
        {"GPC peak", PeakGPCRow::GetFieldDefs(), maker<PeakGPCRow>(), "30668"},
        {"GPCV peak", PeakGPCV::GetFieldDefs(), maker<PeakGPCV>(), "30740"},
        {"distribution slice", Dist::GetFieldDefs(), maker<Dist>(), "31777"},
        {"light-scattering slice", LSDist::GetFieldDefs(), maker<LSDist>(), "31798"},
        {"LC curve", CalCurveLC::GetFieldDefs(), maker<CalCurveLC>(), "31475"},
        {"GPC curve", CalCurveGPC::GetFieldDefs(), maker<CalCurveGPC>(), "31640"},
        {"LC point", CalPointLC::GetFieldDefs(), maker<CalPointLC>(), "31531"},
        {"GPC point", CalPointGPC::GetFieldDefs(), maker<CalPointGPC>(), "31541"},
        {"average point", CalAvg::GetFieldDefs(), maker<CalAvg>(), "31554"},
        {"calibration", Calib::GetFieldDefs(), maker<Calib>(), nullptr},
        {"purity", Purity::GetFieldDefs(), maker<Purity>(), "31561"},
        {"UV hit", UVMatch::GetFieldDefs(), maker<UVMatch>(), "31571"},
        {"MS hit", MSMatch::GetFieldDefs(), maker<MSMatch>(), "31581"},
        {"pattern region", PatMatchRegionResult::GetFieldDefs(), maker<PatMatchRegionResult>(), "31590"},
    };
    for (const RowKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // insert().second is false when the id is already in the set, so a field id used twice
        // within one dictionary is reported with its number. The set is new for each kind, so
        // different kinds may share ids.
        std::set<int> ids;
        for (const FieldDef& field : kind.fields)
            EXPECT_TRUE(ids.insert(field.id).second) << "twice: " << field.id;
        if (kind.someComputedField != nullptr) {
            const FieldDef* computed = kind.fields.GetDef(atoi(kind.someComputedField));
            // This has to stop the test, since the next line dereferences the pointer.
            ASSERT_NE(computed, nullptr);
            // The temporary row lives until the end of the full expression, so it is still there
            // while valueOf reads it.
            EXPECT_EQ(valueOf(*computed, kind.make().get()), CString());
        }
        // Writing one field leaves every other as it was: no two fields share a place in the row.
        for (const FieldDef& field : kind.fields) {
            // A fresh row for each field keeps earlier writes from hiding a clash: a neighbour
            // that already held 7 would look unchanged when another 7 landed on it.
            const std::shared_ptr<void> row = kind.make();
            // Filled in dictionary order, so before[i] belongs to kind.fields[i] in the comparison
            // below.
            std::vector<CString> before;
            for (const FieldDef& other : kind.fields)
                before.push_back(valueOf(other, row.get()));
            CString message;
            // Text fields get "x" and the others "7", so each field that is not text must accept a
            // plain 7.
            ASSERT_EQ(field.Set(row.get(), field.type == FieldTypeCString ? "x" : "7", false, message), 0)
                << field.id << " " << message.toQString().toStdString();
            // Only a non-empty cell is asked for, because a number may read back formatted, as
            // 1.25 does as "1.250" in the test below.
            EXPECT_NE(valueOf(field, row.get()), CString()) << field.id;
            for (size_t i = 0; i < kind.fields.size(); ++i)
                if (kind.fields[i].id != field.id)
                    EXPECT_EQ(valueOf(kind.fields[i], row.get()), before[i])
                        << kind.fields[i].id << " changed by " << field.id;
        }
    }
}

TEST(RowFieldDictionaries, APeakMatchesTheFieldsOfItsKindOnly)
{
    // The class-wide list gathers the fields of different peak kinds. Six of the ids looked up
    // here are the computed fields of the PDA, MS, CE, sub-result, GPC and GPCV peaks in the table
    // above.
    FieldDefs peakFields;
    ASSERT_TRUE(ViewableFields::Append(ViewableFields::kPeakClass, peakFields));
    for (int id : {30623, 30690, 30768, 30850, 30920, 30668, 30740})
        EXPECT_GE(peakFields.Find(id), 0) << id;
    EXPECT_FALSE(ViewableFields::Append(-1, peakFields));

    const FieldDef& purityAngle = *peakFields.GetDef(30690);
    const FieldDef& area = *peakFields.GetDef(30631);
    PeakPDA pda;
    PeakMS ms;
    // Asking through the common row type must still give the PDA peak's answer. The MS peak
    // refuses the purity angle but accepts the area, which is a field both kinds can show.
    const PeakFieldRow& asRow = pda;
    EXPECT_TRUE(asRow.DoesPeakMatch(purityAngle));
    EXPECT_FALSE(ms.DoesPeakMatch(purityAngle));
    EXPECT_TRUE(ms.DoesPeakMatch(area));
    // The class-wide list reads a PDA peak's own value where the PDA list does.
    *pda.pda.Of(PeakPDA::kFields, 30690) = 1.25;
    // Two definitions of field 30690, one from each list, read the same row and must agree. The
    // text is then pinned to three decimals.
    EXPECT_EQ(valueOf(purityAngle, &pda), valueOf(*PeakPDA::GetFieldDefs().GetDef(30690), &pda));
    EXPECT_EQ(valueOf(purityAngle, &pda), "1.250");
}
