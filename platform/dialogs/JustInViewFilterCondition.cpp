/*
 * Turns the asking cells of the active filter into complete conditions. SetViewFilter must come
 * before the dialog opens; OnInitDialog then lists the asking cells in m_asking, and row n of the
 * dialog stands for the cell at m_asking[n] until it closes. OnOK reads and checks the rows in
 * that order and changes the filter only once they have all passed, while OnCancel leaves it
 * alone.
 */
#include "JustInViewFilterCondition.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <model/data/ViewCatalogue.h>
#include <model/data/ViewCondition.h>
#include <model/data/ViewFilter.h>
#include <resources/Resources.h>
#include <resources/viewfilter_ids.h>

namespace {

const UINT kJustInLabels[] = {IDC_JUST_IN_LABEL_1, IDC_JUST_IN_LABEL_2, IDC_JUST_IN_LABEL_3,
                              IDC_JUST_IN_LABEL_4, IDC_JUST_IN_LABEL_5};
const UINT kJustInValues[] = {IDC_JUST_IN_VALUE_1, IDC_JUST_IN_VALUE_2, IDC_JUST_IN_VALUE_3,
                              IDC_JUST_IN_VALUE_4, IDC_JUST_IN_VALUE_5};

// The catalogue entry for the filter's type gives the field behind the cell's column. An unknown
// type or a column outside the filter's list gives null, and AskingCells then leaves the cell out.
const FieldDef* justInField(const ViewFilter& filter, int cell)
{
    const ViewCatalogueEntry* entry = ViewCatalogue::For(filter.Type);
    const int column = filter.cells[cell].column;
    if (entry == nullptr || column < 0 || column >= int(filter.columns.size()))
        return nullptr;
    return entry->Field(filter.columns[column]);
}

} // namespace

JustInViewFilterCondition::JustInViewFilterCondition(CWnd* parent) : MDialog(IDD_JUST_IN, parent) {}

void JustInViewFilterCondition::SetViewFilter(ViewFilter* active)
{
    m_active = active;
}

std::vector<int> JustInViewFilterCondition::AskingCells(const ViewFilter& filter)
{
    std::vector<int> asking;
    for (int i = 0; i < int(filter.cells.size()); ++i)
        if (ViewCondition::AsksForValue(filter.cells[i].text) && justInField(filter, i) != nullptr)
            asking.push_back(i);
    return asking;
}

BOOL JustInViewFilterCondition::OnInitDialog()
{
    MDialog::OnInitDialog();
    if (m_active == nullptr) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_asking = AskingCells(*m_active);
    for (int row = 0; row < kMaxAsked; ++row) {
        const bool shown = row < int(m_asking.size());
        GetDlgItem(kJustInLabels[row])->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        GetDlgItem(kJustInValues[row])->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        if (!shown)
            continue;
        const ViewFilter::ViewCell& cell = m_active->cells[m_asking[row]];
        SetDlgItemText(kJustInLabels[row],
                       justInField(*m_active, m_asking[row])->GetName() + " " + cell.text);
    }
    CheckDlgButton(IDC_JUST_IN_KEEP, keep ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_JUST_IN_DISCARD, discard ? BST_CHECKED : BST_UNCHECKED);
    if (!m_asking.empty())
        GotoDlgCtrl(GetDlgItem(kJustInValues[0]));
    // FALSE keeps the focus set above; TRUE would let the dialog give it to its default control.
    return FALSE;
}

void JustInViewFilterCondition::OnOK()
{
    // The finished cells are gathered apart from the filter, so a bad value in the third row does
    // not leave the first two cells already changed.
    std::vector<CString> cells;
    for (int row = 0; row < int(m_asking.size()) && row < kMaxAsked; ++row) {
        CString value;
        GetDlgItemText(kJustInValues[row], value);
        // Not null, because AskingCells took in only cells whose field was found.
        const FieldDef* field = justInField(*m_active, m_asking[row]);
        ViewPredicate predicate;
        CString message;
        const CString cell = ViewCondition::WithValue(m_active->cells[m_asking[row]].text, value);
        // The whole condition is parsed with the value in place, by the rules of its field, and 0
        // means that it was understood.
        if (value.IsEmpty() || ViewCondition::Parse(*field, cell, predicate, message) != 0) {
            AfxMessageBox(Resources::format(IDS_JUST_IN_BAD_VALUE, field->GetName()),
                          MB_OK | MB_ICONEXCLAMATION);
            GotoDlgCtrl(GetDlgItem(kJustInValues[row]));
            return;
        }
        cells.push_back(cell);
    }
    // The values go into the conditions themselves, so the filter stored with them keeps them.
    for (std::size_t row = 0; row < cells.size(); ++row)
        m_active->cells[m_asking[row]].text = cells[row];
    keep = IsDlgButtonChecked(IDC_JUST_IN_KEEP) != 0;
    discard = IsDlgButtonChecked(IDC_JUST_IN_DISCARD) != 0;
    MDialog::OnOK();
}

void JustInViewFilterCondition::OnCancel()
{
    // Discarding counts even when the dialog is cancelled; keep is left as it was, since no values
    // were taken.
    discard = IsDlgButtonChecked(IDC_JUST_IN_DISCARD) != 0;
    MDialog::OnCancel();
}
