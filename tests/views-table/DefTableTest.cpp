/*
 * Checks how a table layout takes its columns from field definitions and how it is stored in and
 * loaded from an archive. bytesOf turns a layout into bytes, which the tests load unchanged,
 * damaged or cut short. A record that cannot be read must throw and leave the target layout as it
 * was. A record in an older form, written by hand, must still load.
 */
#include "TableFixture.h"

#include <base/data/FieldDefs.h>
#include <framework/core/CArchive.h>
#include <framework/core/CMemFile.h>
#include <framework/core/Exceptions.h>
#include <gtest/gtest.h>
#include <views/DefTable.h>

namespace {

// The layout is taken by value because Serialize works in both directions and so is called on a
// copy, never on the caller's layout.
std::vector<uint8_t> bytesOf(DefTable def)
{
    CArchive ar(CArchive::store);
    def.Serialize(ar);
    // The archive is closed before its bytes are taken.
    ar.Close();
    return ar.GetFile()->GetData();
}

} // namespace

TEST(DefTable, WaitingLayoutTakesEveryFieldAndStoredOneKeepsItsOrder)
{
    FieldDefs fields = testFields();
    fields[2].hidden = true;
    DefTable def;
    EXPECT_TRUE(def.WaitingForColumns());
    def.SetColumns(fields);
    ASSERT_EQ(def.cols.size(), fields.size());
    EXPECT_FALSE(def.cols.Get(FName)->visible);

    // Owner goes first, Amount disappears and 9200 is new. The second SetColumns must keep the
    // user's order for the fields that remain, drop Amount and put 9200 at the end.
    def.cols.Move(def.cols.Find(FOwner), 0);
    fields.RemoveAt(fields.Find(FAmount));
    FieldDef extra = fields[0];
    // A copy of the Count field under another id counts as a new field.
    extra.id = 9200;
    fields.Append(extra);
    def.SetColumns(fields);
    std::vector<int> order;
    for (const ColDef& c : def.cols)
        order.push_back(c.fieldId);
    EXPECT_EQ(order, (std::vector<int>{FOwner, FCount, FName, FKind, FDone, 9200}));
}

TEST(DefTable, RoundTripsAndRefusesDamagedRecordsWithoutChangingTheLayout)
{
    DefTable def;
    def.SetColumns(testFields());
    def.cols[1].width = 140;
    def.cols[2].visible = false;
    def.cols[3].decimals = 3;
    def.sortField = FAmount;
    def.sortAscending = false;
    def.criteria = 5;
    const std::vector<uint8_t> bytes = bytesOf(def);

    DefTable loaded;
    CArchive in{std::vector<uint8_t>(bytes)};
    loaded.Serialize(in);
    EXPECT_EQ(loaded, def);

    struct Damage
    {
        const char* what;
        size_t offset;
        uint8_t value;
    };
    // Offsets: version at 0, count at 4, the first column from 8 (field id, label id, width at 16).
    for (const Damage& d : {Damage{"future version", 0, 9}, Damage{"huge count", 7, 0x7F},
                            Damage{"width out of bounds", 19, 0x40}, Damage{"field id zero", 8, 0}}) {
        std::vector<uint8_t> bad = bytes;
        // All four bytes of the id are cleared, since clearing one byte of 9101 would not make it
        // zero.
        if (d.offset == 8)
            std::fill(bad.begin() + 8, bad.begin() + 12, 0);
        else
            bad[d.offset] = d.value;
        DefTable target = def;
        // The record holds criteria 5, so 77 is still there only if the failed load wrote nothing
        // to it.
        target.criteria = 77;
        CArchive ar{std::move(bad)};
        EXPECT_THROW(target.Serialize(ar), CArchiveException) << d.what;
        EXPECT_EQ(target.criteria, 77) << d.what;
        EXPECT_EQ(target.cols, def.cols) << d.what;
    }
    // Half the record keeps a valid start, so the load fails only once it is under way.
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(bytes.size() / 2));
    CArchive truncated{std::move(cut)};
    DefTable target = def;
    EXPECT_THROW(target.Serialize(truncated), CArchiveException);
    EXPECT_EQ(target, def);
}

TEST(DefTable, LayoutsStoredBeforeColumnsHadTheirOwnHeadingsStillLoad)
{
    CArchive old(CArchive::store);
    // Version 1 and two columns. The casts matter, because each value's type decides how many
    // bytes it takes in the record.
    old << int32_t(1) << int32_t(2);
    for (int32_t field : {int32_t(FAmount), int32_t(FName)})
        old << field << int32_t(0) << int32_t(90) << true << true << int32_t(ColDef::kFieldDecimals)
            << CString();
    // After the columns come the sort field, the sort direction and the criteria, in the order
    // Serialize reads them.
    old << int32_t(FName) << false << int32_t(3);
    old.Close();

    DefTable loaded;
    CArchive in{std::vector<uint8_t>(old.GetFile()->GetData())};
    loaded.Serialize(in);
    ASSERT_EQ(loaded.cols.size(), 2u);
    EXPECT_EQ(loaded.cols[1].fieldId, int(FName));
    EXPECT_EQ(loaded.cols[1].width, 90);
    EXPECT_TRUE(loaded.cols[1].label.IsEmpty());
    EXPECT_EQ(loaded.sortField, int(FName));
    EXPECT_EQ(loaded.criteria, 3);

    // Stored again, the heading the user gives a column comes back with it.
    loaded.cols[0].label = "Amount (mg)";
    const std::vector<uint8_t> bytes = bytesOf(loaded);
    DefTable again;
    CArchive second{std::vector<uint8_t>(bytes)};
    again.Serialize(second);
    EXPECT_EQ(again, loaded);
}
