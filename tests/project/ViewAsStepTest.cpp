// A view-as step gathers what the mapper finds for the selected rows, one id set per project, and leaves
// the history untouched when it finds nothing.
#include <gtest/gtest.h>
#include <map>
#include <project/ViewAsActionInfos.h>
#include <project/tables/ViewAsStep.h>

namespace {

struct ViewAsStepFixture
{
    ViewFilter filter;
    std::vector<PageInfo> pages{PageInfo("P")};
    ViewAsActionInfos history;
    ViewAsSets sets;
    // The fixed answers of the mapper, by source id.
    std::map<int, Ids> answers;

    bool step(const std::vector<viewas::SourceRow>& rows)
    {
        const viewas::LeftTable left{filter, 50, pages};
        return viewas::Collect(history, sets, left, 2, rows,
                               [&](const viewas::SourceRow& row, viewas::Answer& out) {
                                   if (auto found = answers.find(row.id); found != answers.end())
                                       out.ids = found->second;
                               });
    }
};

TEST(ViewAsStepTest, RowsOfThreeProjectsGiveOneSetEachWithItsOwnSourceRows)
{
    ViewAsStepFixture fixture;
    fixture.filter.name = "Mine";
    fixture.answers = {{7, {70}}, {8, {80, 81}}, {9, {90}}, {10, {100}}};
    ASSERT_TRUE(fixture.step({{7, "P"}, {8, "Q"}, {9, "R"}, {10, "P"}}));
    ASSERT_EQ(fixture.sets.GetSize(), 3);
    EXPECT_EQ(fixture.sets[0]->project, CString("P"));
    EXPECT_EQ(fixture.sets[0]->ids, (Ids{70, 100}));
    EXPECT_EQ(fixture.sets[0]->sourceIds, (Ids{7, 10}));
    EXPECT_EQ(fixture.sets[1]->project, CString("Q"));
    EXPECT_EQ(fixture.sets[1]->ids, (Ids{80, 81}));
    EXPECT_EQ(fixture.sets[1]->sourceIds, (Ids{8}));
    EXPECT_EQ(fixture.sets[2]->sourceIds, (Ids{9}));

    // The table left is the first entry (its filter, rows per page and the source rows without ids); the
    // step is the second, carrying the ids without the source rows.
    ASSERT_EQ(fixture.history.GetSize(), 2);
    EXPECT_EQ(fixture.history.currentIndex, 1);
    EXPECT_TRUE(fixture.history.navigating);
    const ViewAsActionInfo& left = *fixture.history[0];
    EXPECT_EQ(left.filter.name, CString("Mine"));
    EXPECT_EQ(left.rowsPerPage, 50);
    ASSERT_EQ(left.pages.GetSize(), 1);
    ASSERT_EQ(left.idSets.GetSize(), 3);
    EXPECT_TRUE(left.idSets[0]->ids.empty());
    EXPECT_EQ(left.idSets[0]->sourceIds, (Ids{7, 10}));
    const ViewAsActionInfo& made = *fixture.history[1];
    EXPECT_EQ(made.originType, 2);
    ASSERT_EQ(made.idSets.GetSize(), 3);
    EXPECT_EQ(made.idSets[1]->ids, (Ids{80, 81}));
    EXPECT_TRUE(made.idSets[1]->sourceIds.empty());
}

TEST(ViewAsStepTest, AStepThatFindsNothingLeavesTheHistoryAsItWas)
{
    ViewAsStepFixture fixture;
    // Nothing found on an empty history: still empty.
    EXPECT_FALSE(fixture.step({{7, "P"}, {8, "P"}}));
    EXPECT_EQ(fixture.history.GetSize(), 0);
    EXPECT_EQ(fixture.history.currentIndex, -1);
    EXPECT_FALSE(fixture.history.navigating);

    // A history of three steps shown at its second, after Back: count, index and flags stay.
    fixture.answers = {{7, {70}}};
    ASSERT_TRUE(fixture.step({{7, "P"}}));
    ASSERT_TRUE(fixture.step({{7, "P"}}));
    fixture.history.currentIndex = 1;
    fixture.history.navigating = false;
    fixture.history.wentBack = true;
    EXPECT_FALSE(fixture.step({{8, "P"}}));
    EXPECT_EQ(fixture.history.GetSize(), 3);
    EXPECT_EQ(fixture.history.currentIndex, 1);
    EXPECT_FALSE(fixture.history.navigating);
    EXPECT_TRUE(fixture.history.wentBack);
    EXPECT_FALSE(fixture.history.wentForward);
    EXPECT_EQ(fixture.sets.GetSize(), 0);

    // From the middle, a step that finds something drops the entries after the current one.
    EXPECT_TRUE(fixture.step({{7, "P"}}));
    EXPECT_EQ(fixture.history.GetSize(), 3);
    EXPECT_EQ(fixture.history.currentIndex, 2);
}

} // namespace
