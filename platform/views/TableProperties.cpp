/*
 * Edits a table's columns through one set of controls below a list, with m_current naming the
 * column those controls stand for. Edits reach m_def through takeColumn, which runs when the user
 * selects another row, moves a column or confirms the dialog; showColumn goes the other way and
 * fills the controls from m_def. So m_current may change only after takeColumn has succeeded, or
 * the values typed would be lost or land in another column. A refused value travels as a
 * CUserException, which tryTakeColumn turns into false outside the normal data exchange.
 */
#include "TableProperties.h"

#include <charconv>
#include <framework/core/Exceptions.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <optional>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/tables_ids.h>
#include <string>
#include <utility>

namespace {

// Used both as the insert position and as the subitem number in fillRow, so the order here is the
// order on screen.
enum ListColumn
{
    ListHeading,
    ListShown,
    ListWidth,
    ListDecimals
};

// A whole number in `text` (blanks around it allowed); nullopt when there is none or more than one.
std::optional<int> wholeNumber(CString text)
{
    text.Trim();
    const std::string& s = text.str();
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character that does not fit, so the end check refuses "12 3"
    // and "12px"; " 120 " gives 120 after the trim. A leading plus sign and a number too large for
    // int are refused as well. "-5" does pass, so callers check the range themselves.
    if (s.empty() || error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

} // namespace

BEGIN_MESSAGE_MAP(TableProperties, CDialog)
ON_BN_CLICKED(IDC_TBLPROP_UP, &TableProperties::OnMoveUp)
ON_BN_CLICKED(IDC_TBLPROP_DOWN, &TableProperties::OnMoveDown)
END_MESSAGE_MAP()

TableProperties::TableProperties(const DefTable& def, const FieldDefs& fields, CWnd* pParentWnd,
                                 bool offersCriteria)
    : CDialog(IDD_TABLE_PROPERTIES, pParentWnd), m_def(def), m_fields(fields), m_offersCriteria(offersCriteria)
{
    // Every column the dialog lists has its field.
    m_def.SetColumns(m_fields);
}

// Dereferences without a check, relying on the constructor having matched m_def's columns with
// m_fields; pass only columns of m_def.
const FieldDef& TableProperties::fieldOf(const ColDef& col) const
{
    return *m_fields.GetDef(col.fieldId);
}

bool TableProperties::takesDecimals(const ColDef& col) const
{
    return fieldOf(col).type == FieldTypeDouble;
}

BOOL TableProperties::OnInitDialog()
{
    // Must come first: the base class runs DoDataExchange, which binds m_list and m_sort to their
    // controls before they are filled here.
    CDialog::OnInitDialog();
    m_list.InsertColumn(ListHeading, Resources::string(IDS_TBLPROP_COLUMN), LVCFMT_LEFT, 160);
    m_list.InsertColumn(ListShown, Resources::string(IDS_TBLPROP_SHOWN), LVCFMT_LEFT, 50);
    m_list.InsertColumn(ListWidth, Resources::string(IDS_TBLPROP_WIDTH), LVCFMT_RIGHT, 50);
    m_list.InsertColumn(ListDecimals, Resources::string(IDS_TBLPROP_DECIMALS), LVCFMT_RIGHT, 60);
    m_sort.AddString(Resources::string(IDS_TBLPROP_NO_SORT));
    // Item 0 carries field id 0, the value of sortField that stands for no sorting.
    m_sort.SetItemData(0, 0);
    for (int i = 0; i < int(m_def.cols.size()); ++i) {
        const ColDef& col = m_def.cols[size_t(i)];
        m_list.InsertItem(i, "");
        fillRow(i);
        const int item = m_sort.AddString(col.Heading(fieldOf(col)));
        m_sort.SetItemData(item, DWORD_PTR(col.fieldId));
        if (col.fieldId == m_def.sortField)
            m_sort.SetCurSel(item);
    }
    // Nothing was selected when the table is unsorted or its sort field has no column here; both
    // show as no sorting.
    if (m_sort.GetCurSel() < 0)
        m_sort.SetCurSel(0);
    CheckRadioButton(IDC_TBLPROP_ASCENDING, IDC_TBLPROP_DESCENDING,
                     m_def.sortAscending ? IDC_TBLPROP_ASCENDING : IDC_TBLPROP_DESCENDING);
    if (m_offersCriteria)
        CheckDlgButton(IDC_TBLPROP_CRITERIA, m_def.ShowsCriteria() ? 1 : 0);
    else
        GetDlgItem(IDC_TBLPROP_CRITERIA)->ShowWindow(SW_HIDE);
    // Without columns m_current stays -1, which takeColumn and moveCurrent take as nothing to
    // edit.
    if (!m_def.cols.empty())
        selectRow(0);
    return TRUE;
}

void TableProperties::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TBLPROP_COLUMNS, m_list);
    DDX_Control(pDX, IDC_TBLPROP_SORT, m_sort);
    if (!pDX->m_bSaveAndValidate)
        return;
    // The current column may hold edits not yet taken. They go in before the count below, so that
    // a change to its shown box is counted.
    takeColumn(pDX);
    if (m_def.cols.VisibleCount() == 0) {
        AfxMessageBox(IDS_TBLPROP_NONE_SHOWN);
        pDX->PrepareCtrl(IDC_TBLPROP_SHOWN);
        // Fail throws, so the sorting and criteria below are left as they were.
        pDX->Fail();
    }
    const int sortItem = m_sort.GetCurSel();
    m_def.sortField = sortItem > 0 ? int(m_sort.GetItemData(sortItem)) : 0;
    // Compared with the descending button, so ascending also results when neither button is
    // checked.
    m_def.sortAscending =
        GetCheckedRadioButton(IDC_TBLPROP_ASCENDING, IDC_TBLPROP_DESCENDING) != int(IDC_TBLPROP_DESCENDING);
    // When the box is hidden, the criteria setting of the layout given stays untouched.
    if (m_offersCriteria)
        m_def.criteria = IsDlgButtonChecked(IDC_TBLPROP_CRITERIA) ? DefTable::kCriteriaColumns : 0;
}

void TableProperties::fillRow(int index)
{
    const ColDef& col = m_def.cols[size_t(index)];
    m_list.SetItemText(index, ListHeading, col.Heading(fieldOf(col)));
    m_list.SetItemText(index, ListShown, Resources::string(col.visible ? IDS_TBLPROP_YES : IDS_TBLPROP_NO));
    // Width 0 is shown as a blank cell here, while the edit field shows it as "0"; takeColumn
    // reads a blank field back as 0.
    m_list.SetItemText(index, ListWidth, col.width > 0 ? std::to_string(col.width).c_str() : "");
    CString decimals;
    if (takesDecimals(col))
        decimals = col.HasOwnDecimals() ? CString(std::to_string(col.decimals).c_str())
                                        : Resources::string(IDS_TBLPROP_AS_FIELD);
    m_list.SetItemText(index, ListDecimals, decimals);
}

void TableProperties::markRow(int index)
{
    // Index -1 addresses every row, which clears the old selection first. The notifications this
    // causes carry no LVIS_SELECTED and are ignored by OnColumnChanged.
    m_list.SetItemState(-1, 0, LVIS_SELECTED);
    m_list.SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(index, FALSE);
}

void TableProperties::selectRow(int index)
{
    // Set before the row is marked: the list reports the new selection at once, and
    // OnColumnChanged ignores it only because the row already equals m_current. Otherwise the
    // controls, still showing the previous column, would be taken again.
    m_current = index;
    markRow(index);
    showColumn();
}

void TableProperties::showColumn()
{
    const ColDef& col = m_def.cols[size_t(m_current)];
    CheckDlgButton(IDC_TBLPROP_SHOWN, col.visible ? 1 : 0);
    SetDlgItemText(IDC_TBLPROP_HEADING, col.Heading(fieldOf(col)));
    SetDlgItemText(IDC_TBLPROP_WIDTH, std::to_string(col.width).c_str());
    const bool decimals = takesDecimals(col);
    SetDlgItemText(IDC_TBLPROP_DECIMALS,
                   decimals && col.HasOwnDecimals() ? std::to_string(col.decimals).c_str() : "");
    // Only fields of type double take decimals; for others the field is blank and disabled, and
    // takeColumn does not read it.
    GetDlgItem(IDC_TBLPROP_DECIMALS)->EnableWindow(decimals);
    GetDlgItem(IDC_TBLPROP_UP)->EnableWindow(m_current > 0);
    GetDlgItem(IDC_TBLPROP_DOWN)->EnableWindow(m_current + 1 < int(m_def.cols.size()));
}

// Reads and checks both numbers before the first write to the column, so a refused value leaves
// the column entirely as it was.
void TableProperties::takeColumn(CDataExchange* pDX)
{
    if (m_current < 0)
        return;
    ColDef& col = m_def.cols[size_t(m_current)];
    CString text;

    // Names the control that gets the focus if Fail is called, so it has to precede the check.
    pDX->PrepareEditCtrl(IDC_TBLPROP_WIDTH);
    GetDlgItemText(IDC_TBLPROP_WIDTH, text);
    const std::optional<int> width = text.Trim().IsEmpty() ? std::optional<int>(0) : wholeNumber(text);
    if (!width || *width < 0 || *width > ColDef::kMaxWidth) {
        AfxMessageBoxFormat(IDS_TBLPROP_BAD_WIDTH, MB_OK, UINT(-1), 0, ColDef::kMaxWidth);
        pDX->Fail();
    }
    // Stays in force when the field is left blank or the column takes no decimals: the column then
    // follows its field's own setting.
    int decimals = ColDef::kFieldDecimals;
    if (takesDecimals(col)) {
        pDX->PrepareEditCtrl(IDC_TBLPROP_DECIMALS);
        GetDlgItemText(IDC_TBLPROP_DECIMALS, text);
        if (!text.Trim().IsEmpty()) {
            const std::optional<int> value = wholeNumber(text);
            if (!value || *value < 0 || *value > ColDef::kMaxDecimals) {
                AfxMessageBoxFormat(IDS_TBLPROP_BAD_DECIMALS, MB_OK, UINT(-1), ColDef::kMaxDecimals);
                pDX->Fail();
            }
            decimals = *value;
        }
    }
    GetDlgItemText(IDC_TBLPROP_HEADING, text);
    text.Trim();
    // A heading emptied or set back to the standard one follows the standard one again.
    col.label = text == col.DefaultHeading(fieldOf(col)) ? CString() : text;
    col.width = *width;
    col.decimals = decimals;
    col.visible = IsDlgButtonChecked(IDC_TBLPROP_SHOWN) != 0;
    fillRow(m_current);
}

// For use outside the dialog's own data exchange, where nothing else would catch the exception.
// The user has already seen the message when this returns false.
bool TableProperties::tryTakeColumn()
{
    CDataExchange dx(this, TRUE);
    try {
        takeColumn(&dx);
        return true;
    } catch (CUserException&) {
        return false;
    }
}

BOOL TableProperties::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Taken here rather than through the message map: the map's notification entries do not match the
    // list's (negative) notification codes.
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr != nullptr && hdr->code == LVN_ITEMCHANGED && hdr->idFrom == IDC_TBLPROP_COLUMNS) {
        *pResult = 0;
        OnColumnChanged(*reinterpret_cast<const NMLISTVIEW*>(hdr));
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void TableProperties::OnColumnChanged(const NMLISTVIEW& change)
{
    // Passes over deselections, focus changes and the row already current, which includes the
    // selections made by markRow.
    if (!(change.uNewState & LVIS_SELECTED) || change.iItem == m_current || change.iItem < 0)
        return;
    // The column the user leaves keeps what was typed for it; a bad value keeps the user there.
    if (!tryTakeColumn()) {
        // The list has already moved its selection, so it is put back on the column whose value
        // was refused.
        markRow(m_current);
        return;
    }
    m_current = change.iItem;
    showColumn();
}

void TableProperties::moveCurrent(int step)
{
    // With column 2 current and step -1, columns 1 and 2 change places, both rows are refilled and
    // row 1 becomes current, so the selection follows the column moved. The edits are taken before
    // the swap because takeColumn writes to the column at m_current; that test stands last, so a
    // move past either end does not trigger it.
    const int to = m_current + step;
    if (m_current < 0 || to < 0 || to >= int(m_def.cols.size()) || !tryTakeColumn())
        return;
    std::swap(m_def.cols[size_t(m_current)], m_def.cols[size_t(to)]);
    fillRow(m_current);
    fillRow(to);
    selectRow(to);
}
