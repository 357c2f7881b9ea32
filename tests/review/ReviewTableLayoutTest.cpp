// The default layouts of the review's tables, laid over field dictionaries built for each case.
#include <QString>
#include <gtest/gtest.h>
#include <model/data/PeakFieldRow.h>
#include <review/ReviewPeakFieldCopies.h>
#include <review/ReviewTableLayouts.h>
#include <views/DefTable.h>

namespace {

using reviewlayout::ApplyDefaultLayout;
using reviewlayout::FindDefaultLayout;
using reviewlayout::LayoutConditions;

FieldDefs dictionaryOf(const std::vector<int>& ids)
{
    // Only the id is filled in, which is enough because layouts find their fields by id. The order
    // of ids becomes the order of the dictionary.
    FieldDefs defs;
    for (int id : ids) {
        FieldDef def;
        def.id = id;
        defs.push_back(def);
    }
    return defs;
}

DefTable laidOut(const char* record, const FieldDefs& fields, LayoutConditions conditions = {})
{
    DefTable table;
    // The columns have to be there before the layout is applied, as a layout arranges the columns
    // a table has and adds none of its own.
    table.SetColumns(fields);
    const reviewlayout::DefaultLayout* layout = FindDefaultLayout(record);
    // An ASSERT can't be used in a function that returns a value, so a missing layout is reported
    // here and the test below keeps it from being dereferenced. The table then comes back in
    // dictionary order.
    EXPECT_NE(layout, nullptr) << record;
    if (layout != nullptr)
        ApplyDefaultLayout(table, *layout, conditions);
    return table;
}

std::vector<int> firstIds(const DefTable& table, size_t count)
{
    std::vector<int> ids;
    // A table with fewer columns gives a shorter list, so the comparison in the test fails instead
    // of reading past the end.
    for (size_t i = 0; i < count && i < table.cols.size(); ++i)
        ids.push_back(table.cols[i].fieldId);
    return ids;
}

// Every field a layout names, plus a user field and an unlisted field of the application.
FieldDefs everyNamedField(const reviewlayout::DefaultLayout& layout, std::vector<int> extra)
{
    for (const reviewlayout::PlacedField& field : layout.placed)
        extra.push_back(field.id);
    // Ranges include their last id, and a range may hold ids the layout also places.
    for (const reviewlayout::IdRange& range : layout.dropList)
        for (int id = range.first; id <= range.last; ++id)
            extra.push_back(id);
    extra.insert(extra.end(), layout.toEnd.begin(), layout.toEnd.end());
    // An id named more than once, say placed and also inside a drop range, enters the dictionary
    // just once. The caller's own fields come first, so a layout must really move its placed
    // fields ahead of them.
    FieldDefs defs;
    for (int id : extra)
        if (defs.Find(id) < 0)
            defs.push_back(dictionaryOf({id})[0]);
    return defs;
}

} // namespace

TEST(ReviewTableLayoutTest, TheLcPeakTableStartsWithTheFieldsTheUserMaySee)
{
    struct Case
    {
        const char* name;
        // When false, the restricted fields are taken out of the dictionary before the table is
        // made, so the layout finds no column for them and the rest close up.
        bool seesRestricted;
        bool option12;
        std::vector<int> start;
    };
    // Option 12 adds 30818 and 30819 straight after 30764, whether or not the restricted fields
    // are there.
    const Case cases[] = {
        {"without privilege 115", false, false, {30623, 30624, 30633, 30764, 30639, 30801}},
        {"with privilege 115", true, false, {30623, 30624, 30631, 30637, 30632, 30633, 30640, 30764, 30639}},
        {"with option 12",
         true,
         true,
         {30623, 30624, 30631, 30637, 30632, 30633, 30640, 30764, 30818, 30819, 30639}},
        {"option 12 without 115", false, true, {30623, 30624, 30633, 30764, 30818, 30819, 30639}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new holder for each case: a copy once made is handed out again, so a shared holder
        // would give later cases the fields chosen for the first.
        ReviewPeakFieldCopies copies;
        // The callback edits the copy. The dictionary from PeakFieldRow must stay whole, because
        // the next cases start from it again.
        const FieldDefs* fields =
            copies.Get(ReviewPeakFieldCopies::Lc, &PeakFieldRow::GetFieldDefs(), [&c](FieldDefs& copy) {
                if (!c.seesRestricted)
                    ReviewPeakFieldCopies::RemoveRestrictedFields(copy);
            });
        ASSERT_NE(fields, nullptr);
        const DefTable table = laidOut("ReviewPeakLcTableDefs", *fields, {c.option12, false});
        EXPECT_EQ(firstIds(table, c.start.size()), c.start);
        // This looks through the whole table, so a restricted field may not turn up further back
        // either.
        for (int restricted : {30631, 30637, 30632, 30636, 30640, 30642, 30638, 30802})
            EXPECT_EQ(table.cols.Find(restricted) >= 0, c.seesRestricted) << restricted;
        // Fields left unplaced stay, hidden: the USP pair without option 12, the baseline start.
        EXPECT_FALSE(table.cols.Get(30818)->visible && !c.option12);
        // 30636 is itself restricted, so there is no column to look at unless the user sees those
        // fields.
        if (c.seesRestricted)
            EXPECT_FALSE(table.cols.Get(30636)->visible);
        EXPECT_TRUE(table.cols.Get(30843)->visible);
    }
}

TEST(ReviewTableLayoutTest, ACopyIsMadeOnceAndKeptUntilCleared)
{
    ReviewPeakFieldCopies copies;
    int restrictCalls = 0;
    // Counting the calls tells a kept copy from one made anew, which the returned pointer alone
    // would not prove after Clear.
    const auto restrict = [&restrictCalls](FieldDefs& copy) {
        ++restrictCalls;
        ReviewPeakFieldCopies::RemoveRestrictedFields(copy);
    };
    const FieldDefs* first = copies.Get(ReviewPeakFieldCopies::Sub, &PeakFieldRow::GetFieldDefs(), restrict);
    EXPECT_EQ(copies.Get(ReviewPeakFieldCopies::Sub, &PeakFieldRow::GetFieldDefs(), restrict), first);
    EXPECT_EQ(restrictCalls, 1);
    // Without a source dictionary there is nothing to copy, so the answer is null. The callback is
    // not run either, or the count checked below would be 3.
    EXPECT_EQ(copies.Get(ReviewPeakFieldCopies::Pda, nullptr, restrict), nullptr);
    copies.Clear();
    copies.Get(ReviewPeakFieldCopies::Sub, &PeakFieldRow::GetFieldDefs(), restrict);
    EXPECT_EQ(restrictCalls, 2);
    // The LC sub-peak copy leaves out the fields it never offers.
    const FieldDefs withSubFields = dictionaryOf({30623, 30919, 30933, 30624});
    // The callback does nothing here, so the two fields lost from the four are removed by the
    // LcSub kind itself.
    const FieldDefs* lcSub = copies.Get(ReviewPeakFieldCopies::LcSub, &withSubFields, [](FieldDefs&) {});
    EXPECT_EQ(lcSub->size(), 2u);
}

TEST(ReviewTableLayoutTest, TailRulesKeepUserFieldsAndTreatTheRestByTable)
{
    // Neither this id nor kOtherField may be placed by a layout under test, as both are there to
    // meet the rules for the remaining fields.
    constexpr int kUserField = 150;
    constexpr int kOtherField = 40000;
    struct Case
    {
        const char* record;
        bool otherKept;     // an unlisted field of the application stays (hidden)
        bool userShown;     // a user field stays, shown
        // When the layout has no drop list, the loop that uses this does not run and the value has
        // no effect.
        bool droppedListed; // a field of the drop list (when the layout has one) is gone
    };
    // The tables differ in the tail: peak layouts keep an unlisted field hidden, the two
    // distribution layouts remove it, and the LC curve layout keeps even the user field hidden.
    const Case cases[] = {
        {"ReviewPeakLcTableDefs", true, true, true},
        {"ReviewPeakGpcTableDefs", true, true, true},
        {"ReviewPeakCeTableDefs", true, true, false},
        {"ReviewResultLcCurveTableDefs", true, false, false},
        {"ReviewResultGpcDistTableDefs", false, true, false},
        {"ReviewResultLcLsDistTableDefs", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const reviewlayout::DefaultLayout& layout = *FindDefaultLayout(c.record);
        // Both conditions are on, so that placed fields depending on one take their place too. The
        // comparison by index at the end needs every placed field in the table.
        const DefTable table =
            laidOut(c.record, everyNamedField(layout, {kOtherField, kUserField}), {true, true});
        const ColDef* other = table.cols.Get(kOtherField);
        EXPECT_EQ(other != nullptr, c.otherKept);
        if (other != nullptr)
            EXPECT_FALSE(other->visible);
        const ColDef* user = table.cols.Get(kUserField);
        // The user field must survive in all of these layouts, shown or not, and the next line
        // dereferences it.
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->visible, c.userShown);
        for (const reviewlayout::IdRange& range : layout.dropList) {
            bool placed = false;
            for (const reviewlayout::PlacedField& field : layout.placed)
                placed = placed || field.id == range.first;
            // Only the first id of each range is tried. One that is also placed is passed over,
            // because placing wins over dropping.
            if (!placed)
                EXPECT_EQ(table.cols.Find(range.first) < 0, c.droppedListed) << range.first;
        }
        // Placed fields come first, in order, with their hidden marks.
        for (size_t i = 0; i < layout.placed.size(); ++i) {
            // Position i in the table must match position i in the layout, so a single field
            // missing or out of order shifts all that follow.
            EXPECT_EQ(table.cols[i].fieldId, layout.placed[i].id);
            EXPECT_EQ(table.cols[i].visible, !layout.placed[i].hidden) << layout.placed[i].id;
        }
    }
}

TEST(ReviewTableLayoutTest, TheGpcvPeakTableEndsWithItsTenFieldsHidden)
{
    const reviewlayout::DefaultLayout& layout = *FindDefaultLayout("ReviewPeakGpcvTableDefs");
    const DefTable table = laidOut("ReviewPeakGpcvTableDefs", everyNamedField(layout, {777, 40000}));
    const std::vector<int> expected = {30737, 30738, 30740, 30741, 30742, 30743, 30744, 30745, 30746, 30747};
    // The sizes are unsigned, so with fewer than ten columns the subtraction below would wrap
    // round to a huge index.
    ASSERT_GE(table.cols.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Counts from the end: the last ten columns must be exactly these, in this order, with no
        // leftover field behind them.
        const ColDef& col = table.cols[table.cols.size() - expected.size() + i];
        EXPECT_EQ(col.fieldId, expected[i]);
        EXPECT_FALSE(col.visible);
    }
    // 30798 and 30799, which the GPC layout shows, are dropped here.
    EXPECT_LT(table.cols.Find(30798), 0);
    // The user field is kept, and since the last ten places are taken it must stand before them.
    EXPECT_GE(table.cols.Find(777), 0);
}

TEST(ReviewTableLayoutTest, AFieldTheTableLacksTakesNoPlace)
{
    // The GPC distribution layout without 31773 and 31774: 31775 follows 31772, hidden.
    const DefTable table =
        laidOut("ReviewResultGpcDistTableDefs", dictionaryOf({31781, 31775, 31772, 31776, 200, 50000}));
    // Six fields go in and five come out. The four placed ones take the layout's order although
    // the dictionary starts with 31781, then 200 follows as a user field, and 50000 is dropped.
    EXPECT_EQ(firstIds(table, 5), (std::vector<int>{31772, 31775, 31776, 31781, 200}));
    EXPECT_FALSE(table.cols[1].visible);
    EXPECT_EQ(table.cols.size(), 5u);
}

TEST(ReviewTableLayoutTest, TheResultTablesShowThePasswordFieldsOnlyWhereTheProjectUsesThem)
{
    // Listed in the reverse of the order expected, so a layout that moved nothing would fail.
    const FieldDefs fields = dictionaryOf({30583, 30582, 99, 28768});
    // The second condition says that the project uses passwords. With it on, 30582 and 30583 take
    // the places after 99.
    EXPECT_EQ(firstIds(laidOut("ReviewFullResultTableDefs", fields, {false, true}), 4),
              (std::vector<int>{28768, 99, 30582, 30583}));
    const DefTable without = laidOut("ReviewFullSubResultTableDefs", fields, {false, false});
    EXPECT_EQ(firstIds(without, 2), (std::vector<int>{28768, 99}));
    // Without the condition the password fields are not removed. They fall behind the placed
    // fields and are hidden.
    EXPECT_FALSE(without.cols[2].visible);
}

TEST(ReviewTableLayoutTest, EveryLayoutPlacesTheFieldsItLists)
{
    // The placed fields of each layout in placing order, "h" marking one placed hidden.
    const std::pair<const char*, const char*> layouts[] = {
        {"ReviewPeakGpcTableDefs",
         "30623 30624 30688h 30689h 30801 30668 30669 30670 30671 30672 30673 30674 30675 "
         "30676 30677 30678 30679 30680 30797 30798 30799 30681h 30683h 30682h 30685h 30810h "
         "30814h 30811h 30815h 30812h 30816h 30813h 30817h 30631 30637 30632 30636h 30633"},
        {"ReviewPeakGpcvTableDefs",
         "30623 30624 30688h 30689 30801 30668 30669 30670 30671 30672 30673 30674 30675 30676 "
         "30837 30677 30678 30679 30680 30881 30729 30832 30833 30809 30736 30834 30838 30807 "
         "30808 30749 30750 30797h 30681h 30683h 30682h 30685h 30810h 30814h 30811h 30815h "
         "30812h 30816h 30813h 30817h 30821 30822 30823h 30802h 30631 30637 30632 30636h 30633"},
        {"ReviewPeakGpcLsTableDefs",
         "30623 30624 30688h 30689 30801 30668 30669 30670 30671 30672 30673 30674 30820 30675 "
         "30676 30837 30677 30678 30679 30680 30881 30821 30822 30823h 30802h 30835 30884 "
         "30885 30836 30809 30882 30883 30729 30736 30870 30871 30834 30838 30807 30808 30872 "
         "30873 30797 30681h 30683h 30682h 30685h 30810h 30814h 30811h 30815h 30812h 30816h "
         "30813h 30817h 30631 30637 30632 30636h 30633"},
        {"ReviewPeakGpcvLsTableDefs",
         "30623 30624 30688h 30689 30801 30668 30669 30670 30671 30672 30673 30674 30820 30675 "
         "30676 30837 30677 30678 30679 30680 30881 30729 30832 30833 30736 30834 30838 30807 "
         "30808 30749 30750 30835 30884 30885 30836 30809 30882 30883 30870 30871 30872 30873 "
         "30821 30822 30823h 30797h 30681h 30683h 30682h 30685h 30810h 30814h 30811h 30815h "
         "30812h 30816h 30813h 30817h 30631 30637 30632 30636h 30633"},
        {"ReviewResultGpcvDistTableDefs",
         "31772 31773 31774 31775h 31776h 31777 32352h 31787 31788 31782 31789 31796 31780 "
         "31795 31791 31806 31785 31793 31794 31790h 32351 32353h 31783 31778 31779 31792 "
         "31784 31781 31786h 31668h 31669h"},
        {"ReviewResultGpcLsDistTableDefs",
         "31772 31773 31797 31774h 31775h 31776 31777 32352h 31807 31808 31806 31805 31795 "
         "31791 31790 32345 32346 31785h 31793h 31794h 31782 31789 31783 31800 31801 32347 "
         "31799 31798 32348h 32349h 32350h 31778 31779 31792 31784 31668 31669 31781 31786h"},
        {"ReviewResultGpcvLsDistTableDefs",
         "31772 31773 31774h 31775h 31776 31777 32352h 31782 31800 31785 31793 31794 31790 "
         "32345 32346 31795 31791 31787 31788 31806 31805 31780 31789 31796 31807 31808 31797 "
         "31799 31801 32347 32351 32353h 31798 32348h 32349h 32350h 31778 31779 31802 31803 "
         "31783 31804 31666 31667 31668 31669 31781h 31792 31784 31786h"},
        {"ReviewResultLcLsDistTableDefs",
         "31772 31773 31797 31774h 31775h 31776 31777 32352h 31800 31799 31798 32348h 32349h "
         "32350h 31784"},
    };
    for (const auto& [record, listed] : layouts) {
        SCOPED_TRACE(record);
        std::vector<std::pair<int, bool>> expected;
        // An item such as "30688h" becomes the pair 30688 and true. Lines of the lists that
        // continue end in a space, since the compiler joins the pieces and two ids would otherwise
        // run together.
        for (const QString& item : QString::fromLatin1(listed).split(' ', Qt::SkipEmptyParts))
            expected.emplace_back(QString(item).remove('h').toInt(), item.endsWith('h'));
        const reviewlayout::DefaultLayout* layout = FindDefaultLayout(record);
        ASSERT_NE(layout, nullptr);
        std::vector<std::pair<int, bool>> placed;
        // This reads the layout itself and builds no table, so neither the conditions nor the
        // rules for remaining fields play a part.
        for (const reviewlayout::PlacedField& field : layout->placed)
            placed.emplace_back(field.id, field.hidden);
        // Comparing the whole lists catches a missing, extra or moved field and a changed hidden
        // mark alike.
        EXPECT_EQ(placed, expected);
    }
    // A record without a default layout gives null, so callers have to test the pointer, as
    // laidOut does.
    EXPECT_EQ(FindDefaultLayout("ReviewChan2DTableDefs"), nullptr);
}
