#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/InstMeth.h>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SampleSetLine.h>
#include <model/data/VialDB.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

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
        {"result type", Result::GetFieldDefs(), "RESULT.RESULT_TYPE", [&] { return &result; }, "3"},
        {"result set name", ResultSet::GetFieldDefs(), "RESULTSET.NAME", [&] { return &resultSet; },
         "Processed"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int index = c.defs.Find(CString(c.name));
        ASSERT_GE(index, 0);
        CString text;
        ASSERT_EQ(c.defs[size_t(index)].Get(c.record(), text), 0);
        EXPECT_EQ(text, CString(c.text));
    }
    EXPECT_GE(SampleSetLine::GetFieldDefs().Find(30222), 0);
    EXPECT_GE(Method::GetFieldDefs().Find(30053), 0);
}

} // namespace
