// The project tree of a window that shows several projects: the family, the projects and their tables.
// The tree fills itself when the window shows several projects.
#pragma once

#include <framework/ui/windows/CTreeView.h>

class MObjectTreeView : public CTreeView
{
    DECLARE_DYNCREATE(MObjectTreeView)
public:
    MObjectTreeView();
    ~MObjectTreeView() override;
};
