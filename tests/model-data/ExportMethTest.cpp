/*
 * Checks that an export method keeps its settings and reports correctly what it exports. One test
 * stores a filled method in the model database, fetches it by name and kind through the base
 * class, and compares the members it set. The others work in memory: they derive the export
 * switches from single settings, match field lists, spread one destination over the outputs, and
 * read members through their field definitions by id.
 */
#include "ModelTestDatabase.h"

#include <model/data/ExportMeth.h>

namespace {

class ExportMethTest : public ModelDbTest
{
};

TEST_P(ExportMethTest, StoresEveryPartAndComesBackAsAnExportMethod)
{
    ExportMeth method;
    method.SetName("Daily export");
    method.fieldToFile = 1;
    method.fieldFileMode = 2;
    method.fieldFolder = "/data/out";
    method.fieldDelimiter = ";";
    method.fieldList = {{"Channel", 9, 0}, {"Area", 4, 0}};
    // The second byte is zero, so the length is given explicitly; without it the array would end
    // after one byte. Comparing it later shows that the layout is stored as binary data and not as
    // text.
    method.fieldLayout = QByteArray("\x01\x00layout", 8);
    // The file and mail switches are set for different output formats, so exchanging the two
    // arrays in storage would show up below.
    method.rawToFile[ExportMeth::kJCampOutput] = 1;
    method.rawToMail[ExportMeth::kAiaOutput] = 1;
    method.rawFolder3 = "/data/jdx";
    method.rawRecipients = "anna; bert";
    method.rawFieldList = {{"Sample Name", 9, 0}};
    method.reportToFile[1] = 1;
    method.reportMethod = "Summary";
    method.resultSetReport = 1;
    ASSERT_EQ(method.Store("anna"), 0);

    const std::unique_ptr<Method> fetched = Method::FetchPoly("Daily export", ExportMeth::kKind);
    // The fetch returns a base class pointer, and the cast proves that the kind produced the right
    // class. It owns nothing, so fetched must stay alive while back is read.
    const auto* back = dynamic_cast<const ExportMeth*>(fetched.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->fieldToFile, 1);
    EXPECT_EQ(back->fieldFileMode, 2);
    EXPECT_EQ(back->fieldFolder, "/data/out");
    EXPECT_EQ(back->fieldDelimiter, ";");
    EXPECT_EQ(back->fieldList, method.fieldList);
    EXPECT_EQ(back->fieldLayout, method.fieldLayout);
    EXPECT_EQ(back->rawToFile[ExportMeth::kJCampOutput], 1);
    EXPECT_EQ(back->rawToMail[ExportMeth::kAiaOutput], 1);
    EXPECT_EQ(back->rawFolder3, "/data/jdx");
    EXPECT_EQ(back->rawRecipients, "anna; bert");
    EXPECT_EQ(back->rawFieldList, method.rawFieldList);
    EXPECT_EQ(back->reportToFile[1], 1);
    EXPECT_EQ(back->reportMethod, "Summary");
    EXPECT_EQ(back->resultSetReport, 1);
    EXPECT_TRUE(back->DoFieldExport());
    EXPECT_TRUE(back->DoRawExport());
    EXPECT_TRUE(back->DoReportExport());
    std::vector<CString> names;
    ASSERT_EQ(Method::Names(ExportMeth::kKind, names), 0);
    // Comparing the whole list requires this to be the only export method in the test's database.
    EXPECT_EQ(names, std::vector<CString>{"Daily export"});
}

TEST(ExportMethPartsTest, SwitchesSummariesAndTheOneDestination)
{
    ExportMeth m;
    EXPECT_FALSE(m.DoFieldExport() || m.DoRawExport() || m.DoReportExport());
    // A single mail switch with no file switch is enough to turn on the raw export, and the same
    // holds for reports.
    m.rawToMail[2] = 1;
    m.reportToMail = 1;
    EXPECT_TRUE(m.DoRawExport());
    EXPECT_TRUE(m.DoReportExport());

    // Judging by these lists, what counts is whether the third member is zero. Fields that all
    // have zero match, and so do 1 and 2 together, but 1 beside 0 does not. An empty list has
    // nothing to conflict and matches.
    const struct
    {
        std::vector<ExportField> list;
        bool match;
    } cases[] = {{{}, true},
                 {{{"Area", 4, 0}, {"Name", 9, 0}}, true},
                 {{{"Area", 4, 1}, {"Height", 4, 2}}, true},
                 {{{"Area", 4, 1}, {"Name", 9, 0}}, false}};
    for (const auto& c : cases) {
        m.fieldList = c.list;
        EXPECT_EQ(m.DoSummariesMatch(), c.match) << c.list.size();
    }

    // One call overwrites the folder of each raw and report output as well as the field export's
    // folder, and gives all three exports the same file name.
    m.SetDestination("/tmp/x", "out.txt");
    for (int i = 0; i < ExportMeth::kRawOutputs; ++i) {
        EXPECT_EQ(m.RawFolder(i), "/tmp/x");
        EXPECT_EQ(m.ReportFolder(i), "/tmp/x");
    }
    EXPECT_EQ(m.fieldFolder, "/tmp/x");
    EXPECT_EQ(m.fieldFileName, "out.txt");
    EXPECT_EQ(m.rawFileName, "out.txt");
    EXPECT_EQ(m.reportFileName, "out.txt");
}

// The pages exchange each setting through its field definition: every id of the range names one member.
TEST(ExportMethPartsTest, FieldDefinitionsCoverTheRangeAndReachTheirMembers)
{
    const FieldDefs& defs = ExportMeth::GetFieldDefs();
    // Both ends are included, which makes 32 ids. A gap is reported with its id, and the loop goes
    // on to show further ones.
    for (int id = 31809; id <= 31840; ++id)
        EXPECT_NE(defs.GetDef(id), nullptr) << id;
    ExportMeth m;
    m.fieldFolder = "/data/out";
    m.rawFolder3 = "/data/jdx";
    CString text;
    // The definition gets the method as a plain address and writes the member as text. The two
    // folders differ, so an id bound to the wrong one is noticed.
    ASSERT_EQ(defs.GetDef(31818)->Get(&m, text), 0);
    EXPECT_EQ(text, "/data/out");
    ASSERT_EQ(defs.GetDef(31809)->Get(&m, text), 0);
    EXPECT_EQ(text, "/data/jdx");
}

// GoogleTest runs a TEST_P body only for the parameters its suite is instantiated with; the plain
// TEST cases above do not depend on this.
KW_MODEL_BACKENDS(ExportMethTest);

} // namespace
