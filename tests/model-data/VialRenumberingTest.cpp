// Sequential vials after lines were added, removed or pasted: each case gives the lines after the
// table's change, where it happened, and the lines once renumbered.
#include "SampleLinesFixture.h"

#include <gtest/gtest.h>
#include <model/data/VialRenumbering.h>

namespace {

using samplelines::Make;
using samplelines::Show;

struct Case
{
    const char* name;
    const char* lines;
    int first;
    int reason;
    int count;
    const char* expected;
    bool dual = false;
};

TEST(VialRenumberingTest, KeepsConsecutiveRunsConsecutive)
{
    const Case cases[] = {
        // 3 4 5 6 9 with the vial-4 line deleted.
        {"removed closes the gap up to a jump", "3 5 6 9", 1, VialRenumbering::kRowsRemoved, 1, "3 4 5 9"},
        {"removed stops at a line right after", "3 4 6", 1, VialRenumbering::kRowsRemoved, 1, "3 4 6"},
        {"removed passes over other lines", "3 - 5 - 6 8", 1, VialRenumbering::kRowsRemoved, 1,
         "3 - 4 - 5 8"},
        {"removed without an earlier injection", "5 6", 0, VialRenumbering::kRowsRemoved, 1, "5 6"},
        // Copies of the vial-3 and vial-4 lines pasted after vial 3 of 3 4 5 9.
        {"pasted into a run pushes the run on", "3 3 4 4 5 9", 1, VialRenumbering::kRowsPasted, 2,
         "3 4 5 6 7 9"},
        {"pasted before a gap stops after the block", "3 4 5 3 4 9", 3, VialRenumbering::kRowsPasted, 2,
         "3 4 5 6 7 9"},
        {"pasted at the top keeps the first vial", "7 8 3 4", 0, VialRenumbering::kRowsPasted, 2, "7 8 9 10"},
        {"added repeat moves the run on", "3 3 4 5 9", 0, VialRenumbering::kRowsAdded, 1, "3 4 5 6 9"},
        {"added without a repeat changes nothing", "3 5 6", 0, VialRenumbering::kRowsAdded, 1, "3 5 6"},
        {"dual-tower vials keep their tower", "F:3 F:3 F:4", 0, VialRenumbering::kRowsAdded, 1, "F:3 F:4 F:5",
         true},
        {"another reason changes nothing", "3 3 4", 0, 2, 1, "3 3 4"},
        {"no count changes nothing", "3 3 4", 0, VialRenumbering::kRowsAdded, 0, "3 3 4"},
        {"first past the lines changes nothing", "3 3", 2, VialRenumbering::kRowsAdded, 1, "3 3"},
        // Parsing fails at "x": the lines renumbered before it stay renumbered, the rest stay as typed.
        {"unparsable position ends the run", "3 5 x 7", 1, VialRenumbering::kRowsRemoved, 1, "3 4 x 7"},
        {"step past the last vial ends the run", "98 99 99", 1, VialRenumbering::kRowsAdded, 1, "98 99 99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SampleSetLine> lines = Make(c.lines);
        const std::vector<SampleSetLine> before = lines;
        const std::vector<int> changed =
            VialRenumbering(lines, nullptr, 99, c.dual).Run(c.first, c.reason, c.count);
        EXPECT_EQ(Show(lines), c.expected);
        for (size_t i = 0; i < lines.size(); ++i) {
            const bool reported = std::find(changed.begin(), changed.end(), int(i)) != changed.end();
            EXPECT_EQ(reported, !(lines[i] == before[i])) << "line " << i;
        }
    }
}

} // namespace
