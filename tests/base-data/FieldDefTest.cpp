/*
 * Checks the field descriptions that tie a value to an offset in a plain record: parsing, ranges,
 * formatting, unset values, comparison, and reaching a record through a pointer in a joined row.
 * FieldDef gets a record as a bare address, so the offset and type given in rowFields must match
 * the member in Row. The last test is separate and covers id lists and their way through an
 * archive.
 */
#include <base/data/FieldDefs.h>
#include <base/data/FieldSum.h>
#include <base/data/Ids.h>
#include <base/data/SqlHelper.h>
#include <base/data/SqlStatus.h>
#include <cstddef>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <gtest/gtest.h>

namespace {

struct Row
{
    qint32 count = 0;
    double amount = 0.0;
    qint32 enabled = 0;
    qint32 mode = 0;
    CString name;
    // Seven characters and the terminating zero, which is why the field below is declared with a
    // length of 7.
    char vial[8] = {};
    double injected = 0.0;
};

FieldDefs rowFields()
{
    FieldDefs defs;
    // The two numbers before the flag are the range, 1 to 99. The flag tells whether the field may
    // be empty: false here, so "" is refused, while AMOUNT with true accepts it.
    defs.Append(FieldDef(1, FieldTypeInt, offsetof(Row, count), 0, 0, 1, 99, false, 0, 0, "ROW", "COUNT"));
    defs.Append(
        FieldDef(2, FieldTypeDouble, offsetof(Row, amount), 10, 2, 0.0, 100.0, true, 0, 0, "ROW", "AMOUNT"));
    defs.Append(FieldBool(3, 0, offsetof(Row, enabled)));
    // The values leave a gap at 1, so a number between two valid ones can be tested as invalid.
    EnumDefs modes;
    modes.emplace_back(0, "Manual");
    modes.emplace_back(2, "Automatic");
    // FieldEnum refers to the list by this number alone, so both places must use the same one.
    EnumDefs::Register(4242, modes);
    defs.Append(FieldEnum(4, 4242, offsetof(Row, mode)));
    defs.Append(FieldCString(5, 6, offsetof(Row, name)));
    defs.Append(FieldDef(6, FieldTypeChars, offsetof(Row, vial), 7, 0, 0, 0, true, 0, 0, "VIAL", "VIAL"));
    // Equal limits of 0 set no range: the date cases store values far from zero and are accepted.
    defs.Append(FieldDef(7, FieldTypeDate, offsetof(Row, injected), 0, 0, 0, 0, true, 0, 0, "INJ", "DATE"));
    return defs;
}

TEST(FieldDef, ValuesAreValidatedParsedAndFormatted)
{
    const FieldDefs defs = rowFields();
    struct Case
    {
        int field;
        const char* text;
        int expected;      // answer of Set with validation
        const char* shown; // Get afterwards ("" = unchanged check skipped)
    };
    // The cases share one row and run in order, so a refused text must leave the value of the last
    // accepted one: "100.5" fails and 12.35 still shows. AMOUNT has two decimals, hence 12.345
    // reads back as 12.35.
    const Case cases[] = {
        {1, "42", 0, "42"},
        {1, "0", FIELD_OUT_OF_RANGE, "42"},
        {1, "4x", FIELD_INVALID, "42"},
        {1, "", FIELD_INVALID, "42"},
        {2, "12.345", 0, "12.35"},
        {2, "100.5", FIELD_OUT_OF_RANGE, "12.35"},
        {2, "", 0, ""},
        {2, "nan", FIELD_INVALID, ""},
        {3, "Yes", 0, "Yes"},
        {3, "0", 0, "No"},
        {3, "maybe", FIELD_INVALID, "No"},
        {4, "automatic", 0, "Automatic"},
        {4, "1", FIELD_INVALID, "Automatic"},
        {5, "Sample", 0, "Sample"},
        {5, "Sample 12", FIELD_TOO_LONG, "Sample"},
        {6, "A:12", 0, "A:12"},
        {6, "12345678", FIELD_TOO_LONG, "A:12"},
        {7, "2026-12-14 06:30:00", 0, "2026-12-14 06:30:00"},
        {7, "14/12/2026", FIELD_INVALID, "2026-12-14 06:30:00"},
    };
    Row row;
    for (const Case& c : cases) {
        const FieldDef& def = *defs.GetDef(c.field);
        CString message;
        EXPECT_EQ(def.Set(&row, c.text, true, message), c.expected) << c.field << " " << c.text;
        EXPECT_EQ(message.IsEmpty(), c.expected == 0) << c.field << " " << c.text;
        // Validate needs no row and answers with the message itself, so it must agree with Set on
        // which texts are accepted.
        EXPECT_EQ(def.Validate(c.text).IsEmpty(), c.expected == 0) << c.field << " " << c.text;
        CString shown;
        def.Get(&row, shown);
        // An empty `shown` is compared as well: field 2 reads back as "" once it is emptied, and
        // "nan" must leave it so.
        EXPECT_EQ(shown, c.shown) << c.field << " " << c.text;
    }
}

TEST(FieldDef, UnsetValuesAndOrdering)
{
    const FieldDefs defs = rowFields();
    Row a;
    Row b;
    for (const FieldDef& def : defs) {
        def.SetNull(&a);
        def.SetNull(&b);
    }
    EXPECT_EQ(a.amount, FieldDef::kUnsetDouble);
    EXPECT_EQ(a.count, FieldDef::kUnsetInt);
    EXPECT_TRUE(defs.GetDef(2)->IsNull(&a));
    // The list's Compare answers the position of the first field that differs, or -1 when none
    // does. It gives no order; that comes from a single field's Compare.
    EXPECT_EQ(defs.Compare(&a, &b), -1);
    CString message;
    ASSERT_EQ(defs.GetDef(2)->Set(&b, "3", true, message), 0);
    EXPECT_EQ(defs.Compare(&a, &b), defs.Find(2));
    EXPECT_LT(defs.GetDef(2)->Compare(&a, &b), 0); // unset sorts first
    ASSERT_EQ(defs.GetDef(2)->Set(&a, "4", true, message), 0);
    EXPECT_GT(defs.GetDef(2)->Compare(&a, &b), 0);
    // Positions count from 0 and field numbers from 1, so AMOUNT, number 2, stands at 1.
    EXPECT_EQ(defs.Find("ROW.AMOUNT"), 1);
    EXPECT_EQ(defs.GetDef(99), nullptr);
    FieldDef copy = *defs.GetDef(2);
    EXPECT_TRUE(copy == *defs.GetDef(2));
    copy.SetMax(5.0);
    EXPECT_FALSE(copy == *defs.GetDef(2));
    // The limits in the message are written with the field's own two decimals.
    EXPECT_EQ(copy.Validate("6"), "The value must lie between 0.00 and 5.00.");
}

TEST(FieldDef, ARowFieldReadsTheRecordItsRowMemberPointsAt)
{
    struct JoinedRow
    {
        int own = 0;
        Row* part = nullptr;
    };
    Row part;
    part.amount = 2.5;
    JoinedRow joined{1, &part};
    FieldDef amount(7, FieldTypeDouble, int(offsetof(Row, amount)), 0, 1, 0, 0, true, 0, 0, "ROW", "AMOUNT");
    // Without a rowMember the address passed in is taken as the record itself.
    EXPECT_EQ(amount.RecordOf(&part), &part);
    // Now RecordOf reads the pointer stored at this offset of the joined row. The field's own
    // offset still counts from the start of Row, so Get must be given RecordOf's answer and not
    // the joined row.
    amount.rowMember = int(offsetof(JoinedRow, part));
    EXPECT_EQ(amount.RecordOf(&joined), &part);
    CString text;
    amount.Get(amount.RecordOf(&joined), text);
    EXPECT_EQ(text, "2.5");
    joined.part = nullptr;
    // A null answer marks a row that has no such record.
    EXPECT_EQ(amount.RecordOf(&joined), nullptr);

    // A summary field is its field with a function; an unknown function shows the value itself.
    const FieldSum sum(amount, FieldSum::Average);
    EXPECT_EQ(sum.function, FieldSum::Average);
    // Compares the FieldDef part alone, leaving the function out.
    EXPECT_TRUE(static_cast<const FieldDef&>(sum) == amount);
    EXPECT_EQ(FieldSum(amount, 42).function, FieldSum::ValueItself);

    FieldDefs fields;
    fields.Append(amount);
    // The table name is matched without regard to case: "row" finds "ROW".
    EXPECT_TRUE(SqlHelper::HasSpecificFields(fields, "row"));
    EXPECT_FALSE(SqlHelper::HasSpecificFields(fields, "Peak"));
    EXPECT_FALSE(SqlHelper::HasSpecificFields(FieldDefs(), "row"));
}

TEST(Ids, ListsKeepOrderAndTravelThroughArchives)
{
    Ids ids{5, 3, 5, 9, 3};
    // The first occurrence of each id keeps its place, so 5, 3, 5, 9, 3 becomes 5, 3, 9 and 9 is
    // found at index 2.
    ids.RemoveDuplicates();
    EXPECT_EQ(ids, (Ids{5, 3, 9}));
    EXPECT_EQ(ids.Find(9), 2);
    EXPECT_EQ(ids.Find(GetNULL_IDENT()), -1);

    ClipBoardIdsSet set;
    ClipBoardIds entry;
    entry.kind = DbClassResult;
    entry.project = "DEMO";
    entry.serviceNode = "Local";
    entry.ids = ids;
    set.push_back(entry);
    CArchive store(CArchive::store);
    set.Serialize(store);
    const QByteArray bytes = store.GetFile()->ToByteArray();

    CArchive load(bytes);
    ClipBoardIdsSet loaded;
    loaded.Serialize(load);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].kind, DbClassResult);
    EXPECT_EQ(loaded[0].project, "DEMO");
    EXPECT_EQ(loaded[0].ids, ids);

    // A count larger than the data is refused, and the target stays as it was.
    QByteArray hostile = bytes;
    // The count stands at the front of the stream, so these two bytes change it and leave the
    // entries behind it alone.
    hostile[0] = char(0xff);
    hostile[1] = char(0xff);
    CArchive bad(hostile);
    EXPECT_THROW(loaded.Serialize(bad), CArchiveException);
    // `loaded` still holds the entry from the good archive; reading must not clear or fill it
    // before the count has been accepted.
    EXPECT_EQ(loaded.size(), 1u);
}

} // namespace
