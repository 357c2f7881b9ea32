/*
 * Checks how a method set is built from a list of instrument types and stored under one name.
 * Build makes the setups and, unless told to leave them out, the processing methods; StoreAs then
 * writes the instrument method, the processing methods and the set that ties them together.
 * Building works without a database, while storing needs a current project with a logged-on user.
 */
#include "ModelTestDatabase.h"

#include <model/data/BMethSet.h>
#include <model/data/ModelStatus.h>

#include <base/data/Password.h>
#include <base/data/ProjectContext.h>

namespace {

class BMethSetTest : public ModelDbTest
{
protected:
    // Called by the tests instead of SetUp, so that one of them can store without a user.
    void LogOn()
    {
        m_context = std::make_unique<ProjectContext>(m_location);
        const Password password(testdb::kChemistPassword);
        ASSERT_EQ(m_context->LogOn("testnode", "DEMO", "chem", &password), 0);
        ProjectContext::SetCurrent(m_context.get());
    }
    void TearDown() override
    {
        // The current pointer is cleared before its context is freed, and the context goes before
        // the base class takes down the database.
        ProjectContext::SetCurrent(nullptr);
        m_context.reset();
        ModelDbTest::TearDown();
    }
    std::unique_ptr<ProjectContext> m_context;
};

TEST(BMethSet, SetupsFollowTheConfiguredInstruments)
{
    BMethSet set;
    // The skipped type 77 closes up the indexes: setups 0, 2 and 3 are the three of type 1,
    // numbered in turn, 1 is type 13 and 4 is type 29. The flag `true` leaves out the processing
    // methods.
    set.Build({1, 13, 1, 77, 1, 29}, true);
    ASSERT_EQ(set.instMeth.setups.size(), 5u); // type 77 has no setup
    EXPECT_EQ(set.instMeth.setups[0].instanceNumber, 1);
    EXPECT_EQ(set.instMeth.setups[2].instanceNumber, 2);
    EXPECT_EQ(set.instMeth.setups[3].instanceNumber, 3);
    EXPECT_EQ(set.instMeth.setups[1].GetType(), 13);
    EXPECT_TRUE(set.procMeths.empty());

    set.SetChannelFlags();
    EXPECT_EQ(set.instMeth.setups[0].flags, 1u);
    EXPECT_EQ(set.instMeth.setups[2].flags, 1u);
    EXPECT_EQ(set.instMeth.setups[3].flags, 0u); // only the first two
    EXPECT_EQ(set.instMeth.setups[4].flags, 3u);

    InstMeth current;
    InstSetup copy(2);
    copy.flows[0] = 0.5;
    current.setups.push_back(copy);
    // Building again replaces the five earlier setups. With a current method given, its setup is
    // taken over as it stands, so the two listed instruments yield one setup.
    set.Build({1, 1}, false, &current);
    ASSERT_EQ(set.instMeth.setups.size(), 1u);
    EXPECT_EQ(set.instMeth.setups[0], copy);
    EXPECT_EQ(set.procMeths.size(), 3u);
}

TEST_P(BMethSetTest, StoreAsNamesProcessingMethodsAfterTheChannels)
{
    LogOn();
    BMethSet set;
    set.Build({29}, false);
    // Names one channel for three processing methods: the trailing blank is trimmed, and the other
    // two fall back to Ch2 and Ch3.
    set.instMeth.setups[0].channels = {CString("UV ")};
    ASSERT_EQ(set.StoreAs("Purge"), 0);

    auto stored = Method::FetchPoly(CString("Purge"), Method::kMethodSet);
    ASSERT_TRUE(stored);
    const auto& lines = static_cast<MethSet&>(*stored).lines;
    const std::vector<MethSetLine> expected = {{CString("UV"), CString("Purge UV")},
                                               {CString("Ch2"), CString("Purge Ch2")},
                                               {CString("Ch3"), CString("Purge Ch3")}};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(static_cast<MethSet&>(*stored).instMethName, CString("Purge"));
    EXPECT_EQ(stored->GetStoredBy(), CString("chem"));
    for (const char* name : {"Purge UV", "Purge Ch2", "Purge Ch3"})
        EXPECT_TRUE(Method::FetchPoly(CString(name), Method::kProcessingMethod)) << name;
    EXPECT_TRUE(Method::FetchPoly(CString("Purge"), Method::kInstrumentMethod));

    // The next purge stores over the same names as new versions; without processing methods, no lines.
    BMethSet again;
    again.Build({29}, true);
    ASSERT_EQ(again.StoreAs("Purge"), 0);
    auto second = Method::FetchPoly(CString("Purge"), Method::kMethodSet);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetVersion(), 2);
    EXPECT_TRUE(static_cast<MethSet&>(*second).lines.empty());
}

TEST_P(BMethSetTest, StoreAsNeedsALoggedOnUser)
{
    BMethSet set;
    set.Build({1}, true);
    // The refusal comes before anything is written, as the empty METHOD table shows.
    EXPECT_EQ(set.StoreAs("Purge"), METHOD_NO_USER);
    EXPECT_EQ(Count("METHOD"), 0);
}

KW_MODEL_BACKENDS(BMethSetTest);

} // namespace
