/*
 * Builds the small table that the table tests share. testFields ties each field to its place in
 * TestRecord by offset, so the table can read cells through plain record pointers. SetUp makes the
 * view with its columns but without rows, and a test that needs rows calls fill.
 */
#include "TableFixture.h"

#include <cstdio>
#include <cstring>

FieldDefs testFields()
{
    FieldDefs fields;
    auto add = [&](FieldDef def, const char* title) {
        def.title = title;
        fields.Append(def);
    };
    // The field type must match the member found at the offset. Text fields take 20 characters,
    // one less than their char[21], which leaves room for the closing zero.
    add(FieldDef(FCount, FieldTypeInt, offsetof(TestRecord, count), 6, 0, 0, 100, false, 0, 0, "t", "count"),
        "Count");
    add(FieldDef(FAmount, FieldTypeDouble, offsetof(TestRecord, amount), 10, 2, 0, 0, false, 0, 0, "t",
                 "amount"),
        "Amount");
    add(FieldDef(FName, FieldTypeChars, offsetof(TestRecord, name), 20, 0, 0, 0, false, 0, 0, "t", "name"),
        "Name");
    FieldDef kind(FKind, FieldTypeEnum, offsetof(TestRecord, kind), 0, 0, 0, 0, false, 0, 0, "t", "kind");
    // A record's default kind is 1 and so reads "Low".
    kind.enumDefs.emplace_back(1, "Low");
    kind.enumDefs.emplace_back(2, "High");
    add(kind, "Kind");
    add(FieldBool(FDone, 0, offsetof(TestRecord, done)), "Done");
    add(FieldDef(FOwner, FieldTypeChars, offsetof(TestRecord, owner), 20, 0, 0, 0, false, 0, 0, "t", "owner"),
        "Owner");
    return fields;
}

void TableFixture::SetUp()
{
    view = new TestTableView;
    ASSERT_TRUE(view->Create(nullptr, "table", WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 1));
    view->Table().SetStyles(0x77 | TableInteractor::TBS_EDIT | TableInteractor::TBS_MULTISELECT);
    view->Table().SetCols(testFields());
}

void TableFixture::TearDown()
{
    if (view != nullptr)
        view->DestroyWindow();
}

void TableFixture::fill(int count)
{
    // The vector gets its full size before any address is taken, since growing it later would
    // leave the row pointers dangling.
    records.assign(size_t(count), TestRecord());
    std::vector<void*> rows;
    for (int i = 0; i < count; ++i) {
        TestRecord& r = records[size_t(i)];
        // fill(5) gives counts 5 down to 1 and amounts 0, 1.5 up to 6, so sorting by count
        // downwards keeps the rows in this order.
        r.count = count - i;
        r.amount = i * 1.5;
        std::snprintf(r.name, sizeof r.name, "row %d", i);
        rows.push_back(&r);
    }
    view->Table().SetRows(std::move(rows));
}
