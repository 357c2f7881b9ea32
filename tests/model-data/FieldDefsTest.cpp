/*
 * Checks that field definitions turn record members into the text that tables show. Each
 * definition is found by name or id, or through a view type's catalogue, and is then given the
 * untyped address of a record to read. The tests fill records with known values and compare the
 * text. They also cover codes shown as names but sorted by number, and one reserved method name
 * that is replaced on display while the record keeps it.
 */
#include <functional>
#include <gtest/gtest.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/InstMeth.h>
#include <model/data/Method.h>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SampleSetLine.h>
#include <model/data/VialDB.h>
#include <model/data/ViewCatalogue.h>

namespace {

// One field to look up and the text it must give. The definitions are held by reference, so they
// must outlive the table. The record comes as an untyped address, and the compiler cannot tell
// when it does not belong to the definitions beside it.
struct FieldCase
{
    const char* what;
    const FieldDefs& defs;
    const char* name; // "TABLE.COLUMN" or the title
    std::function<const void*()> record;
    const char* text;
};

TEST(ModelFieldDefs, FieldsReadTheMembersTheyName)
{
    SampleSetLine line(SampleSetLine::kInjectStandards);
    line.platePosition = "1:A,2";
    line.runTime = 12.5;
    // This derived object is read through the base class's definitions. Its address is passed on
    // untyped, without a conversion to the base, so the base part has to lie at the start of the
    // object.
    InstMeth method;
    method.SetName("Gradient");
    SampleSetDB set;
    set.id = 4711;
    set.name = "Stability";
    InjectionDB injection;
    injection.volume = 10.25;
    VialDB vial;
    vial.sampleName = "Lot 17";
    vial.label = "L17";
    ChromDB chrom;
    chrom.channel = "UV 254";
    Result result;
    result.resultType = 3;
    ResultSet resultSet;
    resultSet.name = "Processed";

    // The functions capture the records above by reference and fetch the address only when called,
    // so those records must live until the loop ends. The expected texts also fix the formatting:
    // 12.5 reads as 12.50, and result type 3 as PDA.
    const std::vector<FieldCase> cases = {
        {"line function", SampleSetLine::GetFieldDefs(), "Function", [&] { return &line; }, "2"},
        {"line vial", SampleSetLine::GetFieldDefs(), "Vial", [&] { return &line; }, "1:A,2"},
        {"line run time", SampleSetLine::GetFieldDefs(), "Run Time", [&] { return &line; }, "12.50"},
        {"method name", Method::GetFieldDefs(), "METHOD.NAME", [&] { return &method; }, "Gradient"},
        {"method type", Method::GetFieldDefs(), "METHOD.TYPE", [&] { return &method; }, "1"},
        {"sample set id", SampleSetDB::GetFieldDefs(), "SAMPLESET.ID", [&] { return &set; }, "4711"},
        {"sample set name", SampleSetDB::GetFieldDefs(), "SAMPLESET.NAME", [&] { return &set; }, "Stability"},
        {"injection volume", InjectionDB::GetFieldDefs(), "INJECTION.INJ_VOLUME", [&] { return &injection; },
         "10.25"},
        {"vial sample name", VialDB::GetFieldDefs(), "VIAL.SAMPLENAME", [&] { return &vial; }, "Lot 17"},
        {"vial label", VialDB::GetFieldDefs(), "VIAL.LABEL", [&] { return &vial; }, "L17"},
        {"channel", ChromDB::GetFieldDefs(), "CHROMATOGRAM.CHANNEL", [&] { return &chrom; }, "UV 254"},
        {"result type", Result::GetFieldDefs(), "RESULT.RESULT_TYPE", [&] { return &result; }, "PDA"},
        {"result set name", ResultSet::GetFieldDefs(), "RESULTSET.NAME", [&] { return &resultSet; },
         "Processed"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int index = c.defs.Find(CString(c.name));
        // A name that is not found gives a negative index. Stopping here keeps it from becoming a
        // huge unsigned index in the access below.
        ASSERT_GE(index, 0);
        CString text;
        ASSERT_EQ(c.defs[size_t(index)].Get(c.record(), text), 0);
        EXPECT_EQ(text, CString(c.text));
    }
    // Definitions can be found by numeric id as well as by name or title.
    EXPECT_GE(SampleSetLine::GetFieldDefs().Find(30222), 0);
    EXPECT_GE(Method::GetFieldDefs().Find(30053), 0);
}

// Every project table that lists a code field shows each named code by its name and any other code as its
// number, while ordering its rows by the code.
TEST(ModelFieldDefs, CodesReadAsTheirNamesInEveryTableAndSortByTheCode)
{
    struct CodeCase
    {
        int code;
        const char* shown;
    };
    // A code field with the view types that list it. The record function first writes the code
    // into a shared record and then returns its address, so each call replaces the code of the one
    // before.
    struct CodeField
    {
        int fieldId;
        std::vector<int> viewTypes;
        std::function<const void*(int code)> record;
        std::vector<CodeCase> cases;
    };
    Result result;
    ChromDB chrom;
    // The last code of each list, 5 for the first field and 1 for the second, has no name and must
    // come out as its digits rather than as an empty text or an error.
    const std::vector<CodeField> fields = {
        {30555,
         {5, 20, 34},
         [&](int code) {
             result.resultType = code;
             return &result;
         },
         {{1, "LC"}, {2, "GPC"}, {3, "PDA"}, {4, "MS"}, {6, "GPCV"}, {10, "Light Scattering"}, {5, "5"}}},
        {30004,
         {2, 5, 20, 34},
         [&](int code) {
             chrom.dataType = code;
             return &chrom;
         },
         {{2, "2D"}, {3, "PDA 3D"}, {4, "MS 3D"}, {1, "1"}}},
    };
    for (const CodeField& field : fields)
        for (int viewType : field.viewTypes) {
            // The definition is looked up anew for each view type, because a view could list the
            // same id with a plain numeric definition. That makes 3 views by 7 codes and 4 views
            // by 4 codes, 37 readings in all.
            const FieldDef* def = ViewCatalogue::For(viewType)->Field(field.fieldId);
            ASSERT_NE(def, nullptr) << viewType << " lists " << field.fieldId;
            for (const CodeCase& c : field.cases) {
                CString text;
                ASSERT_EQ(def->Get(field.record(c.code), text), 0);
                EXPECT_EQ(text, CString(c.shown)) << "view " << viewType << ", field " << field.fieldId;
            }
        }

    // "MS" (4) before "Light Scattering" (10): by the code, not by the name.
    Result ms;
    ms.resultType = 4;
    Result lightScattering;
    lightScattering.resultType = 10;
    // Comparing texts would give the opposite order in both forms: "Light Scattering" comes before
    // "MS", and as digits "10" comes before "4". Only a numeric comparison of 4 and 10 gives a
    // negative result.
    EXPECT_LT(ViewCatalogue::For(5)->Field(30555)->Compare(&ms, &lightScattering), 0);
}

// The run's temporary sample-set method reads as an untitled one wherever a set's method is listed; the
// set keeps the reserved name.
TEST(ModelFieldDefs, TheRunsTemporaryMethodReadsAsUntitledInEveryTable)
{
    SampleSetDB set;
    for (int viewType : {2, 5, 11, 12, 13, 20, 34, 75}) {
        const FieldDef* def = ViewCatalogue::For(viewType)->Field(30357);
        ASSERT_NE(def, nullptr) << viewType;
        // Only the run's name is replaced. An ordinary name and the other reserved name,
        // kPurgeName, read as they are stored.
        for (const auto& [stored, shown] : {std::pair{Method::kRunName, "Untitled"},
                                            {"Assay", "Assay"},
                                            {Method::kPurgeName, Method::kPurgeName}}) {
            set.methodName = stored;
            CString text;
            ASSERT_EQ(def->Get(&set, text), 0);
            EXPECT_EQ(text, CString(shown)) << "view " << viewType;
            // Reading the text must leave the record alone. If the shown name were written back,
            // the set would lose the name by which the temporary method is recognised.
            EXPECT_EQ(set.methodName, CString(stored));
        }
    }
}

} // namespace
