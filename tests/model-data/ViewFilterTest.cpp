// View filters: a definition survives storage in a project and at the family level, each level keeps
// its own, and a damaged definition is reported rather than half read.
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <framework/core/CArchive.h>
#include <model/data/ViewFilter.h>
#include <tests/base-data/TestDatabase.h>

namespace {

// Checks that a view filter comes back unchanged from the database and from an archive.
// sampleFilter gives the fields recognisable values, so that a comparison with == has something to
// tell apart, and leaves just the name to the caller. The fixture logs on to a fresh database for
// each backend and makes that context current before a test calls Store, Fetch, Names or Remove,
// which are handed no connection. The archive and type mapping tests use no database at all.
ViewFilter sampleFilter(const char* name)
{
    ViewFilter filter;
    filter.Type = 12;
    filter.name = name;
    filter.owner = "chem";
    filter.columns = {30001, 30010, 30020};
    filter.orders = {{"SAMPLESET.NAME", 0}, {"SAMPLESET.DATE", 1}};
    filter.cells = {{0, 1, "LIKE 'Assay%'"}, {1, 2, ">= 3"}};
    filter.SetORConditions(0, {"=17", "=18"});
    filter.rangeText = "1-100";
    filter.further = 2;
    return filter;
}

class ViewFilterTest : public ::testing::TestWithParam<testdb::Backend>
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(GetParam());
        location = testdb::Fresh(GetParam());
        context = std::make_unique<ProjectContext>(location);
        const Password password(testdb::kChemistPassword);
        ASSERT_EQ(context->LogOn("testnode", "DEMO", "chem", &password), 0);
        ProjectContext::SetCurrent(context.get());
    }
    // The current context is a raw pointer to an object the fixture owns. It is cleared here
    // because the members are destroyed after TearDown, and the pointer would then dangle.
    void TearDown() override { ProjectContext::SetCurrent(nullptr); }

    SqlDatabaseLocation location;
    std::unique_ptr<ProjectContext> context;
};

TEST_P(ViewFilterTest, FiltersAreStoredPerLevelListedByTypeAndRemoved)
{
    ViewFilter project = sampleFilter("Assays");
    ASSERT_EQ(project.Store(), 0);
    ViewFilter family = sampleFilter("Family");
    ASSERT_EQ(family.Store("corlinth"), 0);
    // Storing again under the same name replaces the definition.
    project.rangeText = "1-50";
    ASSERT_EQ(project.Store(), 0);

    ViewFilter read;
    ASSERT_EQ(read.Fetch(12, "Assays"), 0);
    EXPECT_TRUE(read == project);
    // Stored under "corlinth" and read as "CORLINTH": the level name has to match whatever its
    // case.
    ASSERT_EQ(read.Fetch(12, "Family", "CORLINTH"), 0);
    EXPECT_TRUE(read == family);
    // Without a level the project is searched, and there is no fallback to the family level.
    EXPECT_EQ(read.Fetch(12, "Family"), SQL_NO_DATA);
    EXPECT_EQ(read.Fetch(11, "Assays", "DEMO"), SQL_NO_DATA);

    std::vector<CString> names;
    ASSERT_EQ(ViewFilter::Names(12, names), 0);
    EXPECT_EQ(names, (std::vector<CString>{"Assays"}));
    ASSERT_EQ(ViewFilter::Names(12, names, "CORLINTH"), 0);
    EXPECT_EQ(names, (std::vector<CString>{"Family"}));
    // The vector still holds "Family" from the call before, so an empty result also shows that
    // Names drops old entries.
    ASSERT_EQ(ViewFilter::Names(11, names), 0);
    EXPECT_TRUE(names.empty());

    EXPECT_EQ(ViewFilter::Remove(12, "Assays"), 0);
    EXPECT_EQ(ViewFilter::Remove(12, "Assays"), SQL_NO_DATA);
    ASSERT_EQ(ViewFilter::Names(12, names), 0);
    EXPECT_TRUE(names.empty());
}

TEST_P(ViewFilterTest, ADamagedDefinitionIsReportedAndLeavesTheFilterAsItWas)
{
    ASSERT_EQ(sampleFilter("Assays").Store(), 0);
    SqlCursor damage(false, context->Connection());
    // The length 3 is needed because the bytes contain zeros; without it the array would end after
    // the first byte.
    ASSERT_EQ(damage.Execute("UPDATE VIEWFILTER SET DEFINITION = :d", {{"d", QByteArray("\x01\x00\x00", 3)}}),
              0);
    ASSERT_EQ(context->Connection()->Finish(0), 0);
    // The name differs from the stored "Assays", so a fetch that overwrote it before failing would
    // show below.
    ViewFilter read = sampleFilter("Kept");
    EXPECT_EQ(read.Fetch(12, "Assays"), SQL_ERR_DAMAGED);
    EXPECT_EQ(read.name, "Kept");
}

INSTANTIATE_TEST_SUITE_P(Backends, ViewFilterTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

TEST(ViewFilterArchive, EveryPartOfTheDefinitionSurvivesTheArchive)
{
    ViewFilter stored = sampleFilter("Assays");
    CArchive out(CArchive::store);
    stored.Serialize(out);
    CArchive in(out.GetFile()->ToByteArray());
    ViewFilter loaded;
    loaded.Serialize(in);
    EXPECT_TRUE(loaded == stored);
}

TEST(ViewFilterArchive, ViewTypesMapToTheirObjectKinds)
{
    // Pairs of view type and expected class. 7, 9, 19 and 33 map to themselves, while 20, 22 and
    // 99 have no class and give 0.
    const std::pair<int, int> cases[] = {{2, 3},   {3, 17},  {5, 4},   {7, 7},   {9, 9},  {11, 20},
                                         {12, 18}, {13, 21}, {19, 19}, {21, 28}, {22, 0}, {33, 33},
                                         {34, 31}, {37, 51}, {38, 52}, {20, 0},  {99, 0}};
    for (const auto& [viewType, dbClass] : cases) {
        SCOPED_TRACE(viewType);
        EXPECT_EQ(ViewFilter::ViewFilterTypeToDbClass(viewType), dbClass);
    }
}

} // namespace
