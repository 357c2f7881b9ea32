// Plate positions: what a text names, stepping, order and the text written back.
#include <gtest/gtest.h>
#include <model/data/PlateLayouts.h>
#include <model/data/PlatePosition.h>

namespace {

// The vial numbers run on from plate to plate: the first plate takes 1 to 24, so V:0 is vial 25
// and V:9, the last place, is vial 34.
PlateLayouts twoPlates()
{
    PlateLayouts layouts;
    layouts.emplace_back("1", PlateDef("4x6", 4, 6, 0, 1));   // positions 1-24
    layouts.emplace_back("V", PlateDef("Rack", 1, 10, 0, 0)); // positions 0-9
    return layouts;
}

TEST(PlatePositionTest, ReadsVialsPlatesAndTowersAndWritesThemBack)
{
    const PlateLayouts plates = twoPlates();
    struct Case
    {
        const PlateLayouts* layouts;
        bool dual;
        const char* text;
        bool parses;
        int vial;
        const char* formatted;
    };
    // With dual set, a text needs its tower, so "7" is refused; without it a tower is refused, as
    // "F:7" shows. Letters are read in either case but written back in upper case, and blanks
    // around the text are dropped. The tower does not change the vial: "B:1:3" is vial 3.
    const Case cases[] = {
        {nullptr, false, " 7 ", true, 7, "7"},    {nullptr, false, "0", false, 0, ""},
        {nullptr, false, "121", false, 0, ""}, // past the vial limit of 120
        {nullptr, false, "7a", false, 0, ""},     {nullptr, false, "F:7", false, 0, ""},
        {nullptr, true, "f:7", true, 7, "F:7"},   {nullptr, true, "B:12", true, 12, "B:12"},
        {nullptr, true, "7", false, 0, ""},       {&plates, false, "1:24", true, 24, "1:24"},
        {&plates, false, "v:0", true, 25, "V:0"}, {&plates, false, "V:10", false, 0, ""},
        {&plates, false, "2:1", false, 0, ""},    {&plates, true, "B:1:3", true, 3, "B:1:3"},
        {nullptr, false, "", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlatePosition position(c.layouts, 120, c.dual);
        ASSERT_EQ(position.Parse(c.text), c.parses);
        if (!c.parses)
            continue;
        EXPECT_EQ(position.vial(), c.vial);
        CString text;
        ASSERT_TRUE(position.Format(text));
        EXPECT_EQ(text, c.formatted);
    }
}

TEST(PlatePositionTest, StepsAcrossPlatesAndFallsBelowOnePastEitherEnd)
{
    const PlateLayouts plates = twoPlates();
    // The vial limit is 0, yet 1:24 parses: with plates given, the layouts bound the places.
    PlatePosition position(&plates, 0, false);
    ASSERT_TRUE(position.Parse("1:24"));
    position += 1;
    CString text;
    ASSERT_TRUE(position.Format(text));
    EXPECT_EQ(text, "V:0");
    // From vial 25, ten steps lead to 35, one past the last place. The position then reads below 1
    // and can no longer be written as text.
    position += 10;
    EXPECT_LT(position.vial(), 1);
    EXPECT_FALSE(position.Format(text));

    PlatePosition first(nullptr, 5, false);
    ASSERT_TRUE(first.Parse("1"));
    first -= 1;
    EXPECT_LT(first.vial(), 1);
}

TEST(PlatePositionTest, OrdersByTowerThenPlace)
{
    PlatePosition front(nullptr, 99, true), rear(nullptr, 99, true), rearLater(nullptr, 99, true);
    ASSERT_TRUE(front.Parse("F:9"));
    ASSERT_TRUE(rear.Parse("B:3"));
    ASSERT_TRUE(rearLater.Parse("B:4"));
    // Only that the towers differ is checked; which of them sorts first is left open.
    EXPECT_NE(front.Compare(rear), 0);
    EXPECT_LT(rear.Compare(rearLater), 0);
    rear += 1;
    EXPECT_EQ(rear.Compare(rearLater), 0);
}

TEST(PlatePositionTest, PrefixNeedsAPlaceBehindIt)
{
    EXPECT_EQ(PlatePosition::PrefixOf("F:1"), PlatePosition::kFront);
    EXPECT_EQ(PlatePosition::PrefixOf("b:1"), PlatePosition::kRear);
    // A tower letter and colon with nothing behind them do not count as a prefix.
    EXPECT_EQ(PlatePosition::PrefixOf("F:"), PlatePosition::kNoTower);
    EXPECT_EQ(PlatePosition::PrefixOf("X:1"), PlatePosition::kNoTower);
    EXPECT_EQ(PlatePosition::WithoutPrefix("B:1:3"), "1:3");
}

} // namespace
