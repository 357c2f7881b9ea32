/*
 * Rebuilds a project tree and marks each project item, so that MProjectTreeCtrl can tell it from
 * the unmarked grouping item.
 */
#include "MProjectTreeWorker.h"

#include "MProjectTreeCtrl.h"

#include <base/data/ProjectBase.h>

void MProjectTreeWorker::SetProjects(const Projects& projects, int image, const CString& title)
{
    m_tree.DeleteAllItems();
    HTREEITEM parent = title.IsEmpty() ? TVI_ROOT : m_tree.InsertItem(title);
    for (const ProjectBase& project : projects) {
        HTREEITEM item = m_tree.InsertItem(project.name, image, image, parent);
        m_tree.SetItemData(item, MProjectTreeCtrl::ProjectItem);
    }
    // Expanding waits until the projects are inserted, since an item without children has nothing
    // to open.
    if (parent != TVI_ROOT) {
        m_tree.Expand(parent, TVE_EXPAND);
    }
}
