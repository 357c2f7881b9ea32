// One record's fields as a table of two columns, a row per field: the field's name and its value, each
// value formatted, checked and edited by its own field definition. A dialog or bar puts it in place of a
// placeholder control of its template and gives it the record and the fields to list; the record stays
// the caller's. The value column is field 6069, so an owner repaints the values alone after the record
// changed. Values can be edited when the style has TBS_EDIT and the field is not read-only.
#pragma once

#include <base/data/FieldDefs.h>
#include <views/TableControl.h>
#include <views/TableModel.h>

class FieldEditTable : public TableControl
{
    DECLARE_DYNAMIC(FieldEditTable)
public:
    static constexpr int kNameFieldId = 34850;
    static constexpr int kValueFieldId = 6069;

    // Takes the place of the parent's control `id`: its rectangle, tab order and state; the placeholder
    // goes. FALSE when there is no such control or the table cannot be made.
    BOOL ReclassTable(CWnd& parent, int id);
    // Lists the fields of `record` that are not hidden; the record must outlive the table or a later Init.
    void Init(void* record, const FieldDefs& fields);
    // Repaints the value column after the record changed.
    void InvalidateValues();
    // The size that shows every row and column whole, headings and frame included.
    CSize CalcTblSize();
    // Paints the cells on the dialog's face colour: a read-out rather than something to fill in.
    void UseFaceColour();

private:
    TableModel::CellField valueCell(int row, int fieldId) const;

    void* m_record = nullptr;
    FieldDefs m_recordFields; // the listed fields, a row each
    std::vector<CString> m_names;
};
