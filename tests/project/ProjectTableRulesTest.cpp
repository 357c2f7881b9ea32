// The project tables' rules that need no window: when a heading sorts, how rows are numbered across
// pages, and a page's state through an archive.
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <gtest/gtest.h>
#include <project/tables/HeadingSort.h>
#include <project/tables/PageInfo.h>
#include <project/tables/RowNumbers.h>

namespace {

TEST(HeadingSort, LongTablesAndPicturesAreRefusedAndModifiedClicksIgnored)
{
    using HeadingSort::Answer;
    constexpr int kText = 9;
    constexpr int kPicture = 13;
    struct Case
    {
        int rows;
        bool modifier;
        int type;
        Answer expected;
    } const cases[] = {
        {2, false, kText, Answer::Sort},
        {HeadingSort::kMaxSortedRows, false, kText, Answer::Sort},
        {HeadingSort::kMaxSortedRows + 1, false, kText, Answer::TooMany},
        // The row limit is told even for a click that would have been ignored.
        {HeadingSort::kMaxSortedRows + 1, true, kPicture, Answer::TooMany},
        {10, true, kText, Answer::Ignore},
        {1, false, kPicture, Answer::Ignore},
        {0, false, kText, Answer::Ignore},
        {10, false, kPicture, Answer::Unordered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, modifier " << c.modifier << ", type " << c.type);
        EXPECT_EQ(HeadingSort::Decide(c.rows, c.modifier, c.type), c.expected);
    }
}

TEST(RowNumbers, EachProjectsPageIsNumberedFromItsPlaceInTheList)
{
    RowNumbers numbers;
    // Project 1 shows its rows 101-200 as table rows 0-99, project 2 its rows 1-3 as table rows 100-102.
    numbers.Add(0, 100, 100);
    numbers.Add(100, 3, 0);
    numbers.Add(103, 0, 500); // an empty page numbers nothing
    EXPECT_EQ(numbers.NumberOf(0), 101);
    EXPECT_EQ(numbers.NumberOf(99), 200);
    EXPECT_EQ(numbers.NumberOf(100), 1);
    EXPECT_EQ(numbers.NumberOf(102), 3);
    EXPECT_EQ(numbers.NumberOf(103), 104);
    numbers.Clear();
    EXPECT_EQ(numbers.NumberOf(0), 1);
}

TEST(PageInfo, AllEightFieldsSurviveAnArchiveAndAShortOneIsRefused)
{
    PageInfo stored("O'Brien");
    stored.rowsShown = 100;
    stored.firstRow = 201;
    stored.clampedFirst = 150;
    stored.runningCount = 250;
    stored.firstStatement = "SELECT 1";
    stored.secondStatement = "SELECT 2";
    stored.firstCount = 150;

    CArchive out(CArchive::store);
    stored.Serialize(out);
    const QByteArray bytes = out.GetFile()->ToByteArray();
    CArchive in(bytes);
    PageInfo loaded;
    loaded.Serialize(in);
    EXPECT_EQ(loaded, stored);

    CArchive cut(bytes.left(bytes.size() - 2));
    PageInfo partial;
    EXPECT_THROW(partial.Serialize(cut), CArchiveException);
}

} // namespace
