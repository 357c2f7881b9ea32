// The field list of an export method as a table: a row per field, its name and the summary function
// applied to it (chosen in the cell). Rows are moved by their headings; fields dragged from a field tree
// are dropped before the row under the pointer, or at the end below the rows. It edits the list it is
// given in place and says every change through the change callback.
#pragma once

#include <framework/ui/clipboard/COleDropTarget.h>
#include <functional>
#include <memory>
#include <model/data/ExportMeth.h>
#include <views/TableControl.h>

class ExportFieldTable : public TableControl
{
    DECLARE_DYNAMIC(ExportFieldTable)
public:
    static constexpr int kNameColumn = 36550;
    static constexpr int kFunctionColumn = 36551;

    ExportFieldTable();
    ~ExportFieldTable() override;

    // Takes the place of the parent's table control `id`; FALSE when there is none.
    BOOL ReclassTable(CWnd& parent, int id);
    // Shows `fields`, which must outlive the table or the next SetFieldList. `changed` hears every change
    // of the list; `selection` every change of the selected rows.
    void SetFieldList(std::vector<ExportField>* fields, std::function<void()> changed,
                      std::function<void()> selection);
    // The rows again from the list (after it changed outside the table).
    void Reload();

    // Inserts `dropped` before `row` (past the rows or -1: at the end) and shows them selected.
    void InsertFields(int row, const std::vector<ExportField>& dropped);
    // Removes the fields of the selected rows; answers how many.
    int RemoveSelectedFields();
    // The row under `point` (the control's client coordinates); -1 below the rows or off them.
    int RowAtPoint(CPoint point);
    // The fields a drag carries, inserted before the row under `point`; false when it carries none.
    bool DropFields(const COleDataObject& data, CPoint point);

    bool RowDragged(int row, int to) override;
    bool OkToDeleteRow(int row) override;
    void OnModified() override;
    void CellChangedUpdate(int fieldId, int row) override;
    void RowSelected(int row) override;
    void RowDeselected(int row) override;
    // The rows are the list's order: a heading's click does not sort them.
    void ColHeadClicked(int /*fieldId*/) override {}

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;

private:
    class DropTarget;
    void listChanged();

    std::vector<ExportField>* m_fields = nullptr;
    std::function<void()> m_changed;
    std::function<void()> m_selection;
    std::unique_ptr<DropTarget> m_dropTarget;
};
