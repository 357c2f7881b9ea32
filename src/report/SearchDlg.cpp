/*
 * Searches the group tree by the start of a name and moves the tree's selection to the match.
 * Typing and Find Next both refresh m_text from the edit and end in SelectMatch, which relies on
 * FindItem. They differ in where they start: typing at the selected item itself, Find Next at the
 * item after it.
 */
#include "SearchDlg.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CTreeCtrl.h>
#include <framework/ui/windows/MessageMap.h>
#include <resources/Resources.h>
#include <resources/report_ids.h>
#include <views/report/DrawDef.h>
#include <views/report/PgFactory.h>

BEGIN_MESSAGE_MAP(SearchDlg, MDialog)
ON_EN_CHANGE(IDC_GROUP_FIND_TEXT, &SearchDlg::OnTextChange)
ON_BN_CLICKED(IDC_GROUP_FIND_NEXT, &SearchDlg::OnFindNext)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

namespace {

bool searchDlgMatches(const CTreeCtrl& tree, HTREEITEM item, const QString& text)
{
    // The item data is taken as a DrawDef pointer. Items without one, and definitions that are not
    // stored, are passed over; "gro" matches "Groups" but not "My groups".
    const auto* definition = reinterpret_cast<const DrawDef*>(tree.GetItemData(item));
    return definition != nullptr && definition->IsStored() &&
           definition->name.toQString().startsWith(text, Qt::CaseInsensitive);
}

} // namespace

SearchDlg::SearchDlg(CTreeCtrl* tree) : MDialog(IDD_GROUP_FIND, nullptr), m_tree(tree) {}

void SearchDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GROUP_FIND_TEXT, m_text);
}

BOOL SearchDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    UpdateFindButton();
    return TRUE;
}

void SearchDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    MDialog::OnShowWindow(bShow, nStatus);
    // Each time the dialog is shown the focus goes to the text, ready for typing.
    if (bShow)
        GotoDlgCtrl(GetDlgItem(IDC_GROUP_FIND_TEXT));
}

void SearchDlg::UpdateFindButton()
{
    if (CWnd* button = GetDlgItem(IDC_GROUP_FIND_NEXT))
        button->EnableWindow(!m_text.IsEmpty());
}

HTREEITEM SearchDlg::FindItem(const CString& text, HTREEITEM start) const
{
    if (m_tree == nullptr || m_tree->GetRootItem() == nullptr || text.IsEmpty())
        return nullptr;
    const QString wanted = text.toQString();
    HTREEITEM item = start != nullptr ? start : m_tree->GetRootItem();
    for (;;) {
        for (; item != nullptr; item = PgFactory::FindNextItem(*m_tree, item)) {
            if (searchDlgMatches(*m_tree, item, wanted))
                return item;
        }
        // The user decides at every end of the tree whether to go on, even when nothing matches.
        if (AfxMessageBoxFormat(IDS_GROUPS_FIND_WRAP, MB_YESNO | MB_ICONQUESTION, 0, text) != IDYES)
            return nullptr;
        // The next round covers the whole tree from the root, including the items before the first
        // start. Without a match the question comes again after each round, and declining is the
        // way out.
        item = m_tree->GetRootItem();
    }
}

void SearchDlg::SelectMatch(HTREEITEM start)
{
    if (m_tree == nullptr)
        return;
    if (const HTREEITEM found = FindItem(m_text, start)) {
        m_tree->SelectItem(found);
        m_tree->EnsureVisible(found);
    }
}

void SearchDlg::OnTextChange()
{
    UpdateData(TRUE);
    UpdateFindButton();
    // From the selected item itself, so that typing on keeps the selection on the first match.
    if (m_tree != nullptr && !m_text.IsEmpty())
        SelectMatch(m_tree->GetSelectedItem());
}

void SearchDlg::OnFindNext()
{
    UpdateData(TRUE);
    if (m_tree == nullptr || m_text.IsEmpty())
        return;
    // With nothing selected, start stays null and the search begins at the root without a
    // question. The same null after the last item would also restart at the root, so that case
    // asks first.
    const HTREEITEM selected = m_tree->GetSelectedItem();
    const HTREEITEM start = selected != nullptr ? PgFactory::FindNextItem(*m_tree, selected) : nullptr;
    // After the last item the search stands at the tree's end already.
    if (selected != nullptr && start == nullptr &&
        AfxMessageBoxFormat(IDS_GROUPS_FIND_WRAP, MB_YESNO | MB_ICONQUESTION, 0, m_text) != IDYES)
        return;
    SelectMatch(start);
}
