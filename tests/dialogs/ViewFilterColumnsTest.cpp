// The columns of a view filter as the editor adds and removes them: conditions, OR conditions and sort keys
// stay with the column they were given for.
#include <dialogs/ViewFilterColumns.h>
#include <gtest/gtest.h>
#include <model/data/ViewCatalogue.h>

namespace {

// Checks how ViewFilterColumns inserts and removes the columns of a ViewFilter and which fields it
// offers to add. Cells and OR conditions refer to a column by its position, so a change in front
// of them has to shift them, while sort keys go by name. SetUp takes the first distinct field ids
// of a catalogue type and builds a filter that shows three of them; the tests edit copies of it.
constexpr int kResults = 5;
constexpr int kProgramOrder = 5; // a key column the tables add for themselves

class ViewFilterColumnsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ViewCatalogueEntry* entry = ViewCatalogue::For(kResults);
        ASSERT_NE(entry, nullptr);
        // Id 0 and repeated ids are left out, so that each of a to e stands for a different field.
        for (const FieldDef& field : entry->fields)
            if (field.id != 0 && std::find(ids.begin(), ids.end(), field.id) == ids.end())
                ids.push_back(field.id);
        // Three fields are shown and two are left to insert; with fewer, the indexing below would
        // run past the end.
        ASSERT_GE(ids.size(), 5u);
        a = ids[0], b = ids[1], c = ids[2], d = ids[3], e = ids[4];
        // Conditions on a and c in the first row, on b in the second; a list of values on c; b sorted by
        // the person and by the table.
        filter.Type = kResults;
        filter.columns = {a, b, c};
        // A cell reads row, column, text, and the column is a position in `columns`, not a field
        // id.
        filter.cells = {{0, 0, "x"}, {0, 2, "z"}, {1, 1, "y"}};
        filter.orConditions = {{2, {"1", "2"}}};
        filter.orders = {{orderOf(b), 1}, {orderOf(b), kProgramOrder}, {orderOf(a), 0}};
    }
    CString orderOf(int id) const
    {
        // Field() is dereferenced unchecked, so the id must be one of this type's fields.
        return ViewFilterColumns::OrderName(*ViewCatalogue::For(kResults)->Field(id));
    }
    static std::vector<int> cellColumns(const ViewFilter& f)
    {
        std::vector<int> columns;
        for (const ViewFilter::ViewCell& cell : f.cells)
            columns.push_back(cell.column);
        return columns;
    }

    std::vector<int> ids;
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    ViewFilter filter;
};

TEST_F(ViewFilterColumnsTest, InsertedColumnsMoveTheConditionsOfTheColumnsAfterThem)
{
    struct Case
    {
        const char* what;
        int position;
        std::vector<int> fields;
        std::vector<int> columns;
        std::vector<int> cellColumns; // of x, z, y
        int orColumn;
    };
    // In the first case d goes in at 1, so b moves from 1 to 2 and c from 2 to 3: x, z and y end
    // at 0, 3 and 2, and the OR condition of c at 3.
    const Case cases[] = {
        {"one before the second", 1, {d}, {a, d, b, c}, {0, 3, 2}, 3},
        {"two after the last", -1, {d, e}, {a, b, c, d, e}, {0, 2, 1}, 2},
        {"past the end appends", 7, {d}, {a, b, c, d}, {0, 2, 1}, 2},
        {"first; shown, unknown and repeated fields left out",
         0,
         {b, 999999, d, d},
         {d, a, b, c},
         {1, 3, 2},
         3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ViewFilter changed = filter;
        // Insert answers how many columns it really added to the three; the last case passes four
        // fields and gets 1.
        EXPECT_EQ(ViewFilterColumns::Insert(changed, k.position, k.fields), int(k.columns.size()) - 3);
        EXPECT_EQ(changed.columns, k.columns);
        EXPECT_EQ(cellColumns(changed), k.cellColumns);
        ASSERT_EQ(changed.orConditions.size(), 1u);
        EXPECT_EQ(changed.orConditions.front().column, k.orColumn);
        EXPECT_EQ(changed.orders, filter.orders);
    }
}

TEST_F(ViewFilterColumnsTest, ARemovedColumnTakesItsConditionsAndTheSortKeyThePersonGaveIt)
{
    ViewFilter changed = filter;
    // b goes with its cell y, and c moves from 2 to 1 together with z and its OR condition.
    ASSERT_TRUE(ViewFilterColumns::Remove(changed, 1));
    EXPECT_EQ(changed.columns, (std::vector<int>{a, c}));
    EXPECT_EQ(changed.cells, (std::vector<ViewFilter::ViewCell>{{0, 0, "x"}, {0, 1, "z"}}));
    ASSERT_EQ(changed.orConditions.size(), 1u);
    EXPECT_EQ(changed.orConditions.front().column, 1);
    EXPECT_EQ(changed.orders,
              (std::vector<ViewFilter::OrderBy>{{orderOf(b), kProgramOrder}, {orderOf(a), 0}}))
        << "the table's own key stays";

    // Position 1 is now c, so this call removes another column than the one before.
    ASSERT_TRUE(ViewFilterColumns::Remove(changed, 1));
    EXPECT_EQ(changed.columns, std::vector<int>{a});
    EXPECT_EQ(changed.cells, (std::vector<ViewFilter::ViewCell>{{0, 0, "x"}}));
    EXPECT_TRUE(changed.orConditions.empty());

    // One column is left, so 1 is the first position past the end.
    for (const int outside : {-1, 1}) {
        SCOPED_TRACE(outside);
        const ViewFilter before = changed;
        EXPECT_FALSE(ViewFilterColumns::Remove(changed, outside));
        EXPECT_EQ(changed, before);
    }
}

TEST_F(ViewFilterColumnsTest, TheFieldsOfferedAreTheTypesOwnThatTheFilterDoesNotShow)
{
    const std::vector<int> offered = ViewFilterColumns::Addable(filter);
    // The filter shows the first three ids, so the offer starts at the fourth and keeps the
    // catalogue's order.
    EXPECT_EQ(offered, std::vector<int>(ids.begin() + 3, ids.end()));
    ViewFilter unknown;
    unknown.Type = -1;
    EXPECT_TRUE(ViewFilterColumns::Addable(unknown).empty());
}

} // namespace
