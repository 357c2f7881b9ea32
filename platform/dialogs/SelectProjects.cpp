/*
 * Lets the user select among project names in a list control and writes the result into the
 * caller's vector. The prompt and the projects have to be set before the dialog opens, because
 * OnInitDialog fills the list from them. Row numbers serve as indexes into m_projects, both for
 * the preselection and when OK collects the names. The vector is held by reference, so it must
 * outlive the dialog.
 */
#include "SelectProjects.h"

#include <framework/ui/windows/CDataExchange.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/project_ids.h>

SelectProjects::SelectProjects(CWnd* parent, std::vector<CString>& chosen, const CString& current,
                               int selectionType, int)
    : CDialog(IDD_SELECT_PROJECTS, parent), m_chosen(chosen), m_current(current),
      m_selectionType(selectionType)
{
}

void SelectProjects::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SELECT_PROJECTS_LIST, m_list);
}

bool SelectProjects::isPreselected(const CString& project) const
{
    // A current project decides alone: with current "Beta" and a chosen list of "Alpha", only Beta
    // starts selected. Case is ignored in both comparisons.
    if (!m_current.IsEmpty()) {
        return project.CompareNoCase(m_current) == 0;
    }
    for (const CString& name : m_chosen) {
        if (name.CompareNoCase(project) == 0) {
            return true;
        }
    }
    return false;
}

BOOL SelectProjects::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_promptId != 0) {
        SetDlgItemText(IDC_SELECT_PROJECTS_TEXT, Resources::string(kw::res::StringId(m_promptId)));
    }
    m_list.InsertColumn(0, Resources::string(IDS_SELECT_PROJECTS_COLUMN), LVCFMT_LEFT, 240);
    for (std::size_t i = 0; i < m_projects.size(); ++i) {
        const int row = m_list.InsertItem(int(i), m_projects[i]);
        // Where only one project may be chosen, the first match wins and later ones are left
        // unselected.
        if (isPreselected(m_projects[i]) && (m_selectionType == 0 || m_list.GetSelectedCount() == 0)) {
            m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    // The person chooses in the list first, as its place at the top of the tab order says; the list
    // bound by DDX_Control was created after the buttons, so the dialog would give OK the keyboard.
    GotoDlgCtrl(&m_list);
    return FALSE;
}

void SelectProjects::OnOK()
{
    // Gathered apart from m_chosen, so the caller's list changes only on OK. With nothing selected
    // it becomes empty.
    std::vector<CString> chosen;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_list.GetNextItem(row, LVNI_SELECTED)) {
        if (row < int(m_projects.size())) {
            chosen.push_back(m_projects[std::size_t(row)]);
        }
        if (m_selectionType != 0) {
            break;
        }
    }
    m_chosen = std::move(chosen);
    EndDialog(IDOK);
}
