/*
 * Offers the fields a view filter can still gain and hands back the ids of those picked. The
 * constructor works out the offer and sorts it before there is a window, OnInitDialog fills the
 * list from it, and OnOK or a double click turns rows back into field ids. Both ways out set
 * m_chosen before they end the dialog, so a cancelled dialog leaves it empty.
 */
#include "ViewFilterAddColumnsDlg.h"

#include "ViewFilterColumns.h"

#include <QString>
#include <algorithm>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/ViewCatalogue.h>
#include <numeric>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/vfcols_ids.h>

BEGIN_MESSAGE_MAP(ViewFilterAddColumnsDlg, CDialog)
ON_NOTIFY(NM_DBLCLK, IDC_VIEW_FILTER_FIELDS, &ViewFilterAddColumnsDlg::OnFieldDoubleClick)
END_MESSAGE_MAP()

namespace {

constexpr int kAddColumnsNameWidth = 280;

} // namespace

ViewFilterAddColumnsDlg::ViewFilterAddColumnsDlg(const ViewFilter& filter, CWnd* parent)
    : CDialog(IDD_VIEW_FILTER_ADD_COLUMNS, parent)
{
    // The entry may be null for an unknown view type; Addable then returns no ids, so the loop
    // that reads through it does not run.
    const ViewCatalogueEntry* entry = ViewCatalogue::For(filter.Type);
    const std::vector<int> addable = ViewFilterColumns::Addable(filter);
    std::vector<CString> names;
    for (const int id : addable)
        names.push_back(entry->Field(id)->GetName());
    // By name, so that a person finds a field wherever its type lists it.
    std::vector<std::size_t> order(addable.size());
    // Sorts positions and not the names themselves, so that ids and names stay paired: the names
    // Vial, Area give the order 1, 0, and both vectors are then filled in that order.
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return QString::localeAwareCompare(names[a].toQString(), names[b].toQString()) < 0;
    });
    for (const std::size_t index : order) {
        m_offered.push_back(addable[index]);
        m_names.push_back(names[index]);
    }
}

void ViewFilterAddColumnsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIEW_FILTER_FIELDS, m_list);
}

BOOL ViewFilterAddColumnsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.InsertColumn(0, Resources::string(IDS_VIEW_FILTER_FIELD_COLUMN), LVCFMT_LEFT,
                        kAddColumnsNameWidth);
    // Row n of the list stands for m_offered[n]; OnOK and OnFieldDoubleClick depend on this, so
    // the list must not be sorted on its own.
    for (std::size_t row = 0; row < m_names.size(); ++row)
        m_list.InsertItem(int(row), m_names[row]);
    // The list comes first in the tab order, though DDX_Control made it after the buttons.
    GotoDlgCtrl(&m_list);
    // FALSE keeps the focus just set; TRUE would let the dialog place it on its default control.
    return FALSE;
}

void ViewFilterAddColumnsDlg::OnOK()
{
    std::vector<int> chosen;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_list.GetNextItem(row, LVNI_SELECTED))
        if (row < int(m_offered.size()))
            chosen.push_back(m_offered[std::size_t(row)]);
    if (chosen.empty()) {
        AfxMessageBox(IDS_VIEW_FILTER_CHOOSE_FIELDS, MB_OK | MB_ICONINFORMATION);
        // Returns without EndDialog, so the dialog stays open for another choice.
        return;
    }
    m_chosen = std::move(chosen);
    EndDialog(IDOK);
}

void ViewFilterAddColumnsDlg::OnFieldDoubleClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    // A double click beside the rows reports item -1 and is ignored.
    if (activate->iItem < 0 || activate->iItem >= int(m_offered.size()))
        return;
    m_chosen = {m_offered[std::size_t(activate->iItem)]};
    EndDialog(IDOK);
}
