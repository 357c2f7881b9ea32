// A tree of projects: project items carry a mark in their item data so that a grouping item is never
// taken for a project.
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/windows/CTreeCtrl.h>

class MProjectTreeCtrl : public CTreeCtrl
{
    DECLARE_DYNAMIC(MProjectTreeCtrl)
public:
    static constexpr DWORD_PTR ProjectItem = 1;

    // Selects (and shows) the project of that name, compared without case; false when none is there.
    bool SelectItemByName(const CString& name);
    // The selected project's name; false when no project is selected.
    bool GetSelectedProjectName(CString& name) const;

private:
    HTREEITEM findProject(HTREEITEM first, const CString& name) const;
};
