// The further fields of one sample-set line that its caller's own controls do not show, in a table of
// field and value. Edits go straight into the caller's line; an injector text is normalised as it is
// typed, or refused with the reason the parser gives.
#pragma once

#include <base/data/FieldDefs.h>
#include <base/ui/MDialog.h>
#include <dialogs/FieldEditTable.h>

class SampleSetLine;

class FieldOptionDlg : public MDialog
{
public:
    // `columns`: the sample table's fields; those the caller shows and those the line holds no data for
    // are left out. With `readOnly` the values are shown and not edited.
    FieldOptionDlg(const FieldDefs& columns, SampleSetLine& line, bool injectorInfoHasData, bool readOnly,
                   CWnd* parent);

    const FieldDefs& Fields() const { return m_fields; }
    // The table, once the dialog shows it.
    FieldEditTable* Table() { return &m_table; }

protected:
    BOOL OnInitDialog() override;

private:
    // The values' table: the injector row parsed as the user leaves it.
    class LineTable : public FieldEditTable
    {
    public:
        LineTable(FieldOptionDlg& owner) : m_owner(owner) {}
        void NormaliseCellText(int fieldId, int row, CString& text) override;
        CString CellEdited(int fieldId, int row, const CString& text) override;

    private:
        bool isInjectorRow(int fieldId, int row) const;
        FieldOptionDlg& m_owner;
    };

    FieldDefs m_fields;
    SampleSetLine& m_line;
    bool m_readOnly;
    LineTable m_table{*this};
};
