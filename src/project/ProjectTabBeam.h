// The project window's tab strip: a tab the user chooses outside a view-as step ends the view-as
// history, so Back and Forward only cover consecutive view-as steps.
#pragma once

#include <views/MTabBeam.h>

class ProjectTabBeam : public MTabBeam
{
    DECLARE_DYNCREATE(ProjectTabBeam)
public:
    void SwitchView(int nIndex) override;
};
