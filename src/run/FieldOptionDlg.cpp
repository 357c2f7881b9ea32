/*
 * Reduces the sample table's columns to those that hold data and that the caller does not show,
 * and presents them as rows for one line. The constructor picks the fields, OnInitDialog hands
 * them and the line to the table, and the nested table class treats the injector row specially. A
 * table row is used as an index into m_fields, so both must keep the same order.
 */
#include "FieldOptionDlg.h"

#include <model/data/InjectInfoStruct.h>
#include <model/data/SampleSetLine.h>
#include <resources/singleinj_ids.h>
#include <views/TableInteractor.h>

namespace {

constexpr int kFieldOptionInjectorField = 30231;
// The fields the single-injection dialog shows itself, and those no line shows anywhere.
constexpr int kFieldOptionCallersFields[] = {99, 30222, 28768, 30226, 30225, 30230, 30227, 30233, 30234};

} // namespace

FieldOptionDlg::FieldOptionDlg(const FieldDefs& columns, SampleSetLine& line, bool injectorInfoHasData,
                               bool readOnly, CWnd* parent)
    : MDialog(IDD_FIELD_OPTIONS, parent), m_line(line), m_readOnly(readOnly)
{
    for (const FieldDef& field : columns) {
        const int id = field.id;
        if (std::find(std::begin(kFieldOptionCallersFields), std::end(kFieldOptionCallersFields), id) !=
            std::end(kFieldOptionCallersFields))
            continue;
        // The injector field needs both the caller's flag and data in the line; the other fields
        // need only the data.
        if ((id == kFieldOptionInjectorField && !injectorInfoHasData) || !line.FieldHasData(id))
            continue;
        m_fields.Append(field);
    }
}

BOOL FieldOptionDlg::OnInitDialog()
{
    m_table.ReclassTable(*this, IDC_FO_TABLE);
    uint32_t style = TableInteractor::TBS_COLHEADS | TableInteractor::TBS_GRID;
    if (!m_readOnly)
        style |= TableInteractor::TBS_EDIT;
    m_table.Table().SetStyles(style);
    m_table.Init(&m_line, m_fields);
    return MDialog::OnInitDialog();
}

bool FieldOptionDlg::LineTable::isInjectorRow(int fieldId, int row) const
{
    // The bounds are tested before m_fields is indexed, so a row outside the list is simply not
    // the injector row.
    return fieldId == kValueFieldId && row >= 0 && row < int(m_owner.m_fields.size()) &&
           m_owner.m_fields[size_t(row)].id == kFieldOptionInjectorField;
}

void FieldOptionDlg::LineTable::NormaliseCellText(int fieldId, int row, CString& text)
{
    if (!isInjectorRow(fieldId, row))
        return;
    // The parser takes its text from a line, so a copy carries the typed text and the caller's
    // line stays untouched. Text that does not parse is left as typed, and CellEdited gives the
    // reason.
    SampleSetLine probe = m_owner.m_line;
    probe.injectorInfo = text;
    InjectInfoStruct info;
    CString error, normalised;
    if (InjectInfoStruct::ParseInjectorInfo(probe, info, error, normalised))
        text = normalised;
}

// An empty result means the text is accepted; otherwise it is the reason for refusing it. Rows
// other than the injector's are left to the base class.
CString FieldOptionDlg::LineTable::CellEdited(int fieldId, int row, const CString& text)
{
    if (!isInjectorRow(fieldId, row))
        return FieldEditTable::CellEdited(fieldId, row, text);
    SampleSetLine probe = m_owner.m_line;
    probe.injectorInfo = text;
    InjectInfoStruct info;
    CString error, normalised;
    if (InjectInfoStruct::ParseInjectorInfo(probe, info, error, normalised))
        return CString();
    return error;
}
