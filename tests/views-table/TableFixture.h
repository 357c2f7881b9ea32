// A small table of records with one field of each editor kind, shown in a view whose answers the tests
// set: which value an edit refuses, which row cannot be selected, what the owner combo offers.
#pragma once

#include <base/data/FieldDefs.h>
#include <gtest/gtest.h>
#include <views/TableView.h>

struct TestRecord
{
    qint32 count = 0;
    double amount = 0.0;
    char name[21] = {};
    qint32 kind = 1;
    qint32 done = 0;
    char owner[21] = {};
};

enum TestField
{
    FCount = 9101,
    FAmount,
    FName,
    FKind,
    FDone,
    FOwner
};

FieldDefs testFields();

class TestTableView : public TableView
{
public:
    CString refusedText = "13";
    int refusedRow = -1;
    std::vector<int> selected;
    std::vector<int> changed;
    int modified = 0;
    int propertiesChanged = 0;

    CString CellEdited(int fieldId, int, const CString& text) override
    {
        return fieldId == FCount && text == refusedText ? CString("Thirteen is not allowed here.")
                                                        : CString();
    }
    bool OkToSelectRow(int row) override { return row != refusedRow; }
    void RowSelected(int row) override { selected.push_back(row); }
    void LoadOwnerCombo(int, int, std::vector<CString>& items) override { items = {"Ann", "Bob"}; }
    void CellChangedUpdate(int fieldId, int) override { changed.push_back(fieldId); }
    void OnModified() override { ++modified; }
    void OnPropertiesChanged() override { ++propertiesChanged; }
};

class TableFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Makes `count` records named "row <n>" with counts counting down.
    void fill(int count);

    TestTableView* view = nullptr;
    std::vector<TestRecord> records;
};
