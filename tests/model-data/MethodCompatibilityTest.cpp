// The method-compatibility lists: read from the laboratory's table on either back end, one list per
// instrument type whatever the case of its name, and filtered by a system's instruments.
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <model/data/InstMeth.h>
#include <model/data/acquisition/InstConfig.h>
#include <model/data/acquisition/MethodCompatibility.h>
#include <tests/base-data/TestDatabase.h>

namespace {

// Each test starts on a database made anew for its back end, with the chemist logged on and that
// context made current. The fixture owns the context through a unique_ptr, while the current
// context is set from a plain pointer to it.
class MethodCompatibilityTest : public ::testing::TestWithParam<testdb::Backend>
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
    // The pointer is cleared here because the fixture's members, the context among them, are
    // destroyed only after TearDown has run.
    void TearDown() override { ProjectContext::SetCurrent(nullptr); }

    static InstConfigs instrumentsOfTypes(std::initializer_list<int> types)
    {
        InstConfigs instruments;
        for (int type : types) {
            InstConfig c;
            c.type = type;
            instruments.push_back(c);
        }
        return instruments;
    }

    SqlDatabaseLocation location;
    std::unique_ptr<ProjectContext> context;
};

TEST_P(MethodCompatibilityTest, ListsAreReadPerInstrumentTypeAndFilterOnlyWhatTheSystemAccepts)
{
    SqlCursor cursor(false, context->Shared());
    // The lower-case spelling is deliberate: the row has to join the list headed PdaDetector
    // instead of starting a second one.
    ASSERT_EQ(cursor.Execute(QStringLiteral("INSERT INTO METHODCOMPATIBILITY (INSTTYPENAME, MCTYPENAME) "
                                            "VALUES ('pdadetector', 'MsDetector')")),
              0);
    CompatibilityLists lists;
    ASSERT_EQ(MethodCompatibility::Load(*context->Shared(), lists), 0);
    const CString pda = MethodCompatibility::InstrumentTypeName(21);
    ASSERT_EQ(pda, CString("PdaDetector"));
    // A list's first entry is the instrument type itself and the rest are the method types it
    // accepts, which is why the copy below starts at begin() + 1.
    const auto pdaList = std::find_if(lists.begin(), lists.end(),
                                      [&](const std::vector<CString>& l) { return l.front() == pda; });
    ASSERT_NE(pdaList, lists.end());
    std::vector<CString> accepted(pdaList->begin() + 1, pdaList->end());
    std::sort(accepted.begin(), accepted.end());
    EXPECT_EQ(accepted, (std::vector<CString>{"MsDetector", "PdaDetector", "UvDetector"}));

    FilteredMethods filtered;
    // Filter returns whether the result changed, so false is not a failure. Types 21 and 4 give
    // three method types, with UvDetector listed once although both accept it. The same pair in
    // the other order returns false; type 4 alone returns true and leaves only UvDetector.
    ASSERT_TRUE(filtered.Filter(instrumentsOfTypes({21, 4}), lists));
    std::vector<CString> types = filtered.methodTypes;
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<CString>{"MsDetector", "PdaDetector", "UvDetector"}));
    EXPECT_FALSE(filtered.Filter(instrumentsOfTypes({4, 21}), lists));
    ASSERT_TRUE(filtered.Filter(instrumentsOfTypes({4}), lists));
    EXPECT_EQ(filtered.methodTypes, (std::vector<CString>{"UvDetector"}));

    // An instrument method runs on the system when each of its setups drives an accepted type.
    InstMeth uvOnly, uvAndPda, noSetups;
    uvOnly.setups.emplace_back(4);
    uvAndPda.setups.emplace_back(4);
    uvAndPda.setups.emplace_back(21);
    // Accepts answers from the latest Filter call, here type 4 alone. The setup of type 21 is
    // therefore refused, and a method without setups passes because nothing in it can be refused.
    EXPECT_TRUE(filtered.Accepts(uvOnly));
    EXPECT_FALSE(filtered.Accepts(uvAndPda));
    EXPECT_TRUE(filtered.Accepts(noSetups));
    ASSERT_TRUE(filtered.Filter(instrumentsOfTypes({21}), lists));
    EXPECT_TRUE(filtered.Accepts(uvAndPda)) << "the PDA's list accepts UV setups too";
}

INSTANTIATE_TEST_SUITE_P(Backends, MethodCompatibilityTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

} // namespace
