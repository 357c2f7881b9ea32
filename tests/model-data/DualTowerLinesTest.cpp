// Two-tower sample-set lines: which lines a tower shows, prefixes, pairing colours, where new lines go,
// merging a method for the second tower and pairing the rear injections.
#include "SampleLinesFixture.h"

#include <gtest/gtest.h>
#include <model/data/DualTowerLines.h>

namespace {

using samplelines::Make;
using samplelines::Show;

// Stands in for the run's progress: the first count lines are locked, so a count of 2 locks
// indexes 0 and 1. The count is captured by value, so the predicate stays usable after this
// function returns.
DualTowerLines::Locked lockedBelow(int count)
{
    return [count](int index) { return index < count; };
}

TEST(DualTowerLinesTest, OneTowerHidesTheOtherTowersInjectionsOnly)
{
    const std::vector<SampleSetLine> lines = Make("F:1 B:1 -");
    // One row per tower setting (front, rear, both) and one column per line. The line without a
    // position belongs to neither tower and shows in all three.
    const bool shown[3][3] = {{true, false, true}, {false, true, true}, {true, true, true}};
    for (int tower = 0; tower < 3; ++tower)
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(DualTowerLines::IsLineShown(lines[i], tower), shown[tower][i]) << tower << " " << i;
}

TEST(DualTowerLinesTest, PrefixesAreReplacedAndPastedLinesTakeTheShownTower)
{
    std::vector<SampleSetLine> lines = Make("3 F:4 B:5 -");
    // The three inputs cover a position without a prefix, one with the other prefix and one that
    // has the right prefix already, which must not be doubled. The blank line gets none.
    DualTowerLines::SetTowerPrefix(lines, PlatePosition::kRear);
    EXPECT_EQ(Show(lines), "B:3 B:4 B:5 -");

    SampleSetLine pasted = Make("B:7")[0];
    DualTowerLines::ConvertToShownTower(pasted, DualTowerLines::kFrontShown);
    EXPECT_EQ(pasted.platePosition, "F:7");
    // With both towers shown there is no single tower to convert to, so the line keeps its prefix.
    DualTowerLines::ConvertToShownTower(pasted, DualTowerLines::kBothShown);
    EXPECT_EQ(pasted.platePosition, "F:7");
}

TEST(DualTowerLinesTest, PairsAlternateColoursAndOthersKeepTheDefault)
{
    // The colour changes from pair to pair, not from row to row. B:3 has no front partner: it gets
    // the default colour and does not use up a turn, so the third pair is back at the first
    // colour.
    const std::vector<SampleSetLine> lines = Make("F:1 B:1 - F:2 B:2 B:3 F:4 B:4");
    std::vector<const SampleSetLine*> rows;
    for (const SampleSetLine& line : lines)
        rows.push_back(&line);
    const auto a = DualTowerLines::kPairColours[0], b = DualTowerLines::kPairColours[1];
    const auto none = DualTowerLines::kDefaultColour;
    EXPECT_EQ(DualTowerLines::PairColours(rows), (std::vector<std::uint32_t>{a, a, none, b, b, none, a, a}));
}

TEST(DualTowerLinesTest, NewLinesGoPastLockedLinesAndKeepPairsTogether)
{
    std::vector<SampleSetLine> lines = Make("F:1 B:1 F:2 B:2");
    const SampleSetLine front = Make("F:9")[0], rear = Make("B:9")[0];
    const DualTowerLines none(lines, lockedBelow(0)), twoRan(lines, lockedBelow(2));
    // The second argument is the row to insert after, with -1 for none. Index 0 would give 1,
    // which would split F:1 from B:1, so the line moves on to 2.
    EXPECT_EQ(none.InsertPositionFor(front, 0), 2); // not between F:1 and B:1
    EXPECT_EQ(none.InsertPositionFor(rear, 1), 3);  // behind F:2
    EXPECT_EQ(none.InsertPositionFor(front, -1), 0);
    // Without a selected row a new line goes to the top, here the first place behind the two
    // locked lines.
    EXPECT_EQ(twoRan.InsertPositionFor(front, -1), 2);
    EXPECT_EQ(none.InsertPositionFor(front, 3), 4);
}

TEST(DualTowerLinesTest, AFrontMethodMergedAsRearLinesPairsWithTheFrontLines)
{
    std::vector<SampleSetLine> lines = Make("- F:1 F:2 F:3");
    std::vector<SampleSetLine> second = Make("- 11 12 13");
    // The prefix has to be set before merging, since it is what makes these lines partners of the
    // front ones. They then pair by order, the first rear line behind the first front line, not by
    // vial number.
    DualTowerLines::SetTowerPrefix(second, PlatePosition::kRear);
    EXPECT_TRUE(DualTowerLines(lines, lockedBelow(0)).MergeLines(second));
    // The blank line is there already and is not repeated.
    EXPECT_EQ(Show(lines), "- F:1 B:11 F:2 B:12 F:3 B:13");
}

TEST(DualTowerLinesTest, PairingRearInjectionsMovesOnlyWhatHasNotRun)
{
    struct Case
    {
        const char* lines;
        int locked;
        const char* expected;
        bool changed;
    };
    // In the third case B:2 stays behind the blank line instead of crossing it to join F:2. In the
    // last one B:1 is locked in first place, so F:1 takes the next free rear line, B:2. Lines
    // already in pairs are reported as unchanged.
    const Case cases[] = {
        {"F:1 B:1 F:2 B:2", 0, "F:1 B:1 F:2 B:2", false},
        {"F:1 F:2 B:1 B:2", 0, "F:1 B:1 F:2 B:2", true},
        {"- F:1 F:2 B:1 - B:2", 0, "- F:1 B:1 F:2 - B:2", true},
        {"B:1 F:1 F:2 B:2", 1, "B:1 F:1 B:2 F:2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        std::vector<SampleSetLine> lines = Make(c.lines);
        EXPECT_EQ(DualTowerLines(lines, lockedBelow(c.locked)).PairRearInjections(), c.changed);
        EXPECT_EQ(Show(lines), c.expected);
    }
}

} // namespace
