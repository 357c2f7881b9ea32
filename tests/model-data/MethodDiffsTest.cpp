#include <gtest/gtest.h>
#include <model/data/InstMeth.h>
#include <model/data/MethodDiffSearch.h>
#include <model/data/MethodDiffs.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>

namespace {

Component diffsComponent(const char* name, double retentionTime)
{
    Component c;
    c.name = name;
    c.retentionTime = retentionTime;
    return c;
}

// Version 1 has components Peak A (2.5) and Peak B; version 3 moves Peak A to 2.75, drops Peak B and adds
// Peak C; everything else is alike.
std::unique_ptr<ProcMeth> diffsMethod(int version)
{
    auto method = std::make_unique<ProcMeth>();
    method->SetName("P");
    ProcMethParams params;
    params.components.push_back(diffsComponent("Peak A", version == 1 ? 2.5 : 2.75));
    params.components.push_back(diffsComponent(version == 1 ? "Peak B" : "Peak C", 4.0));
    params.Encode(*method);
    return method;
}

std::vector<std::string> rowTexts(const MethodDiffs& diffs)
{
    std::vector<std::string> out;
    for (const MethodDiffRow& row : diffs.Rows())
        out.push_back(std::string(row.first) + "|" + std::string(row.item) + "|" + std::string(row.field) +
                      "|" + std::string(row.second));
    return out;
}

TEST(MethodDiffs, DifferencesOnlyPairsSettingsByItemAndField)
{
    const auto v1 = diffsMethod(1);
    const auto v3 = diffsMethod(3);
    MethodDiffs diffs;
    FieldDefs columns;
    diffs.CreateYourSelf(false, *v1, *v3, columns);
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[0].id, MethodDiffs::kFirstField);
    EXPECT_EQ(columns[3].id, MethodDiffs::kSecondField);
    EXPECT_TRUE(columns[0].title.toQString().contains("P, version"));

    const std::vector<std::string> rows = rowTexts(diffs);
    EXPECT_EQ(rows.front(), "2.5|Component Peak A|Retention time|2.75");
    // Peak B only in the first, Peak C only in the second: every field of each, on one side.
    EXPECT_EQ(
        std::count_if(rows.begin(), rows.end(),
                      [](const std::string& r) { return r.find("|Component Peak B|") != std::string::npos; }),
        13);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "|Component Peak C|Retention time|4"), rows.end());
    EXPECT_EQ(rows.size(), 1u + 13u + 13u);
    for (const MethodDiffRow& row : diffs.Rows())
        EXPECT_TRUE(row.differs);

    // All fields: the same settings of Peak A and the integration parameters come in, not differing.
    MethodDiffs all;
    all.CreateYourSelf(true, *v1, *v3, columns);
    EXPECT_GT(all.Rows().size(), rows.size());
    EXPECT_EQ(
        std::count_if(all.Rows().begin(), all.Rows().end(), [](const MethodDiffRow& r) { return r.differs; }),
        long(rows.size()));
    // Identical methods have no differences.
    MethodDiffs same;
    same.CreateYourSelf(false, *v1, *diffsMethod(1), columns);
    EXPECT_TRUE(same.Rows().empty());
}

TEST(MethodDiffs, InstrumentSettingsCompareByTheirXml)
{
    InstMeth a, b;
    InstSetup pump(13);
    pump.SetName("Pump");
    pump.parameters = "<pump><flow rate=\"1.0\"/><mode>iso</mode></pump>";
    a.setups.push_back(pump);
    pump.parameters = "<pump><flow rate=\"1.5\"/><mode>iso</mode></pump>";
    b.setups.push_back(pump);
    MethodDiffs diffs;
    FieldDefs columns;
    diffs.CreateYourSelf(false, a, b, columns);
    EXPECT_EQ(rowTexts(diffs), std::vector<std::string>{"1.0|Pump (13) / pump/flow|rate|1.5"});
}

// Rows: "Peak A" | "Peak" | "peak b" | "Peak" as cells 0-3 of one row, then a row with "x" only.
MethodDiffs searchRows()
{
    MethodDiffs diffs;
    diffs.Rows().push_back({"Peak A", "Peak", "peak b", "Peak", true, {}});
    diffs.Rows().push_back({"x", "y", "z", "w", false, {}});
    return diffs;
}

std::string marks(const MethodDiffs& diffs)
{
    std::string out;
    for (const MethodDiffRow& row : diffs.Rows()) {
        for (const bool f : row.found)
            out += f ? '1' : '0';
        out += ' ';
    }
    return out;
}

struct MarkAllCase
{
    const char* text;
    MethodDiffSearchOptions options;
    const char* expected;
};

TEST(MethodDiffSearch, MarkAllFollowsTheOptions)
{
    const MarkAllCase cases[] = {
        {"Peak", {}, "0101 0000 "},                                        // match case, whole cell
        {"Peak", {true, true, false, false, false, false}, "1101 0000 "},  // contains
        {"peak", {false, true, false, false, false, false}, "1111 0000 "}, // any case, contains
        {"PEAK", {false, true, false, false, false, true}, "0101 0000 "},  // any case, whole cell
        {"Peak", {true, false, false, true, false, true}, "0100 0000 "},   // column 2 only
        {"Peak", {true, false, false, false, true, true}, "0001 0000 "},   // column 3: cells 3 and 4
        {"peak b", {true, false, false, false, true, true}, "0010 0000 "}, // column 3 tests cell 3 too
        {"Peak", {true, false, true, false, false, false}, "1000 0000 "},  // column 1, contains
        {"nowhere", {}, "0000 0000 "},
    };
    for (const MarkAllCase& c : cases) {
        SCOPED_TRACE(c.text);
        MethodDiffs diffs = searchRows();
        MethodDiffSearch search;
        search.options = c.options;
        search.text = c.text;
        search.markAll = true;
        search.Restart();
        EXPECT_EQ(search.Search(diffs), std::string(c.expected).find('1') != std::string::npos);
        EXPECT_EQ(marks(diffs), c.expected);
    }
}

TEST(MethodDiffSearch, FindNextStopsAtEachMatchAndWrapsOnce)
{
    MethodDiffs diffs = searchRows();
    MethodDiffSearch search;
    search.text = "Peak";
    // Before a search from the find dialog nothing is found.
    EXPECT_FALSE(search.Search(diffs));
    EXPECT_FALSE(search.Search(diffs));

    search.Restart();
    const char* expected[] = {"0100 0000 ", "0001 0000 ", "0100 0000 ", "0001 0000 "};
    for (const char* step : expected) {
        EXPECT_TRUE(search.Search(diffs));
        EXPECT_EQ(marks(diffs), step);
    }
    // A match in the very last cell stays the one shown, and the next step starts from the top.
    MethodDiffs last;
    last.Rows().push_back({"a", "", "", "a", false, {}});
    MethodDiffSearch atEnd;
    atEnd.text = "a";
    atEnd.Restart();
    EXPECT_TRUE(atEnd.Search(last));
    EXPECT_EQ(marks(last), "1000 ");
    EXPECT_TRUE(atEnd.Search(last));
    EXPECT_EQ(marks(last), "0001 ");
    EXPECT_TRUE(atEnd.Search(last));
    EXPECT_EQ(marks(last), "1000 ");

    // Found nowhere: one pass round, no endless search, nothing marked.
    search.text = "nowhere";
    EXPECT_FALSE(search.Search(diffs));
    EXPECT_EQ(search.wrapGuard, (MethodDiffSearch::Position{0, 0}));
    search.text = "";
    EXPECT_FALSE(search.Search(diffs));
}

} // namespace
