// Just-in filters of a project table: a filter whose cells ask for values ("?") asks before it runs, and
// the values a person chose to keep stay with the table under the filter's name.
#include "ProjectBaseTableView.h"

#include <algorithm>
#include <dialogs/JustInViewFilterCondition.h>
#include <dialogs/OpenSaveViewFilterDlg.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CWinApp.h>
#include <project/ProjectMainFrame.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/project_ids.h>
#include <resources/viewfilter_ids.h>

// Looks up the current filter's name, ignoring case, among the kept entries. On entry index is the
// mode; on return it is the position found, or -1. An entry whose flag is not 1 is passed over
// unless the mode is kJustInAnyEntry. Returns 0 when m_filter now holds kept values, and 1 when
// the person still has to be asked.
int ProjectBaseTableView::ApplyJustInFilter(int& index)
{
    const int mode = index;
    index = -1;
    for (int i = 0; i < int(m_justIn.size()); ++i) {
        const JustInFilter& entry = *m_justIn[i];
        if (entry.GetName().CompareNoCase(m_filter.name) != 0 || (entry.flag != 1 && mode != kJustInAnyEntry))
            continue;
        index = i;
        // The second filter still has its asking cells and the first has the values filled in.
        // With flag 0 the asking form stays in m_filter.
        m_filter = entry.second;
        if (entry.flag == 0)
            return 1;
        m_filter = entry.first;
        return 0;
    }
    return 1;
}

bool ProjectBaseTableView::CheckJustInConditions()
{
    if (JustInViewFilterCondition::AskingCells(m_filter).empty())
        return true;
    // Taken before ApplyJustInFilter and the dialog change m_filter, so that a kept entry can
    // store the form that still asks.
    const ViewFilter copy = m_filter;
    int found = -1;
    if (ApplyJustInFilter(found) == 0)
        return true;
    JustInViewFilterCondition dialog(AfxGetMainWnd());
    dialog.SetViewFilter(&m_filter);
    if (dialog.DoModal() != IDOK) {
        if (dialog.discard && found >= 0)
            m_justIn.erase(m_justIn.begin() + found);
        return false;
    }
    // The old entry goes even when the new values are not kept; a leftover would be found before
    // the new one under the same name.
    if (found >= 0)
        m_justIn.erase(m_justIn.begin() + found);
    // A new entry starts with flag 0, so its values are not applied unasked until
    // OnJustInAutoApply sets the flag to 1.
    if (dialog.keep)
        m_justIn.push_back(std::make_unique<JustInFilter>(JustInFilter{0, m_filter, copy}));
    return true;
}

void ProjectBaseTableView::OnJustInAutoApply()
{
    auto* frame = dynamic_cast<ProjectMainFrame*>(GetParentFrame());
    CWnd* box = frame != nullptr ? frame->GetFilterBar().GetDlgItem(IDC_JUST_IN_AUTO_APPLY) : nullptr;
    if (box == nullptr)
        return;
    for (const std::unique_ptr<JustInFilter>& entry : m_justIn)
        if (entry->GetName().CompareNoCase(m_filter.name) == 0) {
            entry->flag = static_cast<CButton*>(box)->GetCheck() == BST_CHECKED ? 1 : 0;
            return;
        }
}

void ProjectBaseTableView::OnSaveJustInFilter()
{
    // The index moves on only when the entry stays, because an erase shifts the next entry into
    // its place.
    for (std::size_t i = 0; i < m_justIn.size();) {
        JustInFilter& entry = *m_justIn[i];
        if (entry.GetName().CompareNoCase(m_filter.name) != 0) {
            ++i;
            continue;
        }
        std::vector<CString> names;
        ViewFilter::Names(entry.first.Type, names);
        std::sort(names.begin(), names.end());
        OpenSaveViewFilterDlg dialog(Resources::string(IDS_SAVE_VIEW_FILTER), this);
        dialog.SetFurther(m_filter.further);
        dialog.SetName(m_filter.name);
        if (dialog.AskNameToStore(names, m_filter.name) != IDOK) {
            ++i;
            continue;
        }
        // Later entries in this loop are compared with the new name.
        m_filter.name = dialog.GetName();
        m_filter.Store();
        // Stored under its own name the entry's values live on in the stored filter.
        if (entry.GetName().CompareNoCase(m_filter.name) == 0)
            m_justIn.erase(m_justIn.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}
