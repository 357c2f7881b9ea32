// One record's fields listed a row each: every value formatted, checked and edited by its own row's
// field, the names read-only, and the value column repainted alone.
#include <QTableView>
#include <dialogs/FieldEditTable.h>
#include <gtest/gtest.h>
#include <resources/Resources.h>
#include <resources/msbar_ids.h>

namespace {

// Shows one record in a FieldEditTable and checks the table against the record's memory. The field
// definitions tie each row to a member by its offset, and the fixture hands both the record's
// address and the definitions to Init. From then on edits made through the table land in the
// record, while a change made directly to the record is announced by InvalidateValues. The four
// members differ on purpose: one has limits, one is plainly editable, one is read-only and one is
// hidden.
struct FieldTableRecord
{
    qint32 count = 7;
    double amount = 2.5;
    double reading = 0.0125;
    double secret = 1.0;
};

enum FieldTableField
{
    kFieldTableCount = 9201,
    kFieldTableAmount,
    kFieldTableReading,
    kFieldTableSecret,
};

FieldDefs fieldTableFields()
{
    FieldDefs fields;
    // def is taken by value, so the title is set on a copy before that copy is appended.
    auto add = [&](FieldDef def, const char* title) {
        def.title = title;
        fields.Append(def);
    };
    // The 0 and 100 before the first false are the limits that make the edit test's 250 fail. The
    // number after the size is the count of decimals: 2 for Amount gives "2.50", 4 for Reading
    // gives "0.0125".
    add(FieldDef(kFieldTableCount, FieldTypeInt, offsetof(FieldTableRecord, count), 4, 0, 0, 100, false, 0, 0,
                 "", ""),
        "Count");
    add(FieldDef(kFieldTableAmount, FieldTypeDouble, offsetof(FieldTableRecord, amount), 8, 2, 0, 0, false, 0,
                 0, "", ""),
        "Amount");
    // The last argument makes the field read-only: its row is listed, but EditCell refuses it.
    FieldDef reading(kFieldTableReading, FieldTypeDouble, offsetof(FieldTableRecord, reading), 8, 4, 0, 0,
                     true, 0, 0, "", "", true);
    add(reading, "Reading");
    // Here the read-only flag is false and the one after it hides the field, which leaves three
    // rows for four fields.
    FieldDef secret(kFieldTableSecret, FieldTypeDouble, offsetof(FieldTableRecord, secret), 8, 1, 0, 0, true,
                    0, 0, "", "", false, true);
    add(secret, "Secret");
    return fields;
}

class FieldEditTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "fields", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, 0));
        ASSERT_TRUE(table.CreateEx(0, TableControl::kTableControlClass, "", WS_CHILD | WS_VISIBLE, 10, 10,
                                   300, 200, &parent, 100));
        table.Table().SetStyles(TableInteractor::TBS_EDIT);
        // The table works on this record itself, so record has to stay alive and in place as long
        // as the table is used.
        table.Init(&record, fieldTableFields());
    }
    // Destroying the parent also destroys the child table window, and it happens while record
    // still exists, since the fixture's members go only after TearDown.
    void TearDown() override { parent.DestroyWindow(); }

    CString value(int row) { return table.Table().GetCellText(row, FieldEditTable::kValueFieldId); }

    CWnd parent;
    FieldEditTable table;
    FieldTableRecord record;
};

TEST_F(FieldEditTableTest, EachRowShowsItsFieldsNameAndValueInThatFieldsOwnFormat)
{
    // An assertion that stops the test, because the loop below reads rows 0 to 2.
    ASSERT_EQ(table.Table().NumRows(), 3) << "the hidden field is not listed";
    const std::vector<CString> names = {"Count", "Amount", "Reading"};
    const std::vector<CString> values = {"7", "2.50", "0.0125"};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(table.Table().GetCellText(row, FieldEditTable::kNameFieldId), names[size_t(row)]);
        EXPECT_EQ(value(row), values[size_t(row)]);
    }
    EXPECT_EQ(table.Table().GetFields().GetDef(FieldEditTable::kValueFieldId)->GetName(),
              CString(Resources::string(IDS_FIELD_TABLE_VALUE)));
}

TEST_F(FieldEditTableTest, AnEditIsParsedAndCheckedByItsRowsFieldAndReachesTheRecord)
{
    CString why;
    EXPECT_TRUE(table.Table().SetValue(1, FieldEditTable::kValueFieldId, "3.75", &why)) << why.GetString();
    EXPECT_EQ(record.amount, 3.75);
    EXPECT_EQ(value(1), CString("3.75"));

    // 250 lies above the count's limit of 100. The refusal has to give a reason and leave the
    // record at 7.
    EXPECT_FALSE(table.Table().SetValue(0, FieldEditTable::kValueFieldId, "250", &why))
        << "the count's own limits refuse it";
    EXPECT_FALSE(why.IsEmpty());
    EXPECT_EQ(record.count, 7);

    EXPECT_TRUE(table.Table().EditCell(0, FieldEditTable::kValueFieldId));
    // Closes the editor that the line above opened, so the refusals below are not tried with a
    // cell still in edit.
    table.Table().HideEditor();
    EXPECT_FALSE(table.Table().EditCell(2, FieldEditTable::kValueFieldId)) << "a read-only field";
    EXPECT_FALSE(table.Table().EditCell(0, FieldEditTable::kNameFieldId)) << "names are not values";
}

TEST_F(FieldEditTableTest, TheOwnerRepaintsTheValueColumnAloneAfterTheRecordChanged)
{
    std::vector<std::pair<QModelIndex, QModelIndex>> changed;
    TableModel* model = table.Table().Model();
    QObject::connect(model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex& to) { changed.emplace_back(from, to); });
    // Written past the table, which cannot notice it by itself. The unset value is shown as empty
    // text.
    record.reading = FieldDef::kUnsetDouble;
    table.InvalidateValues();
    ASSERT_EQ(changed.size(), 1u);
    const int valueCol = model->ColumnOf(FieldEditTable::kValueFieldId);
    // The single signal must span rows 0 to 2 with the value column as both its left and right
    // edge, so the names are not repainted.
    EXPECT_EQ(std::make_pair(changed[0].first.row(), changed[0].first.column()), std::make_pair(0, valueCol));
    EXPECT_EQ(std::make_pair(changed[0].second.row(), changed[0].second.column()),
              std::make_pair(2, valueCol));
    EXPECT_EQ(value(2), CString());
}

TEST_F(FieldEditTableTest, ItsSizeHoldsEveryRowAndBothColumns)
{
    const CSize size = table.CalcTblSize();
    const QTableView* grid = table.Table().Grid();
    // Position plus height is the lower edge of the last row. It is a minimum, as the viewport's
    // coordinates leave out the headers.
    EXPECT_GE(size.cy, grid->rowViewportPosition(2) + grid->rowHeight(2));
    EXPECT_GE(size.cx, grid->columnViewportPosition(1) + grid->columnWidth(1));
}

} // namespace
