// The instrument pane of the method editor: the instruments of the instrument method in the method list,
// the instrument editor at the right.
#pragma once

#include "MethSplitView.h"

class InstMeth;

class InstSplitView : public MethSplitView
{
    DECLARE_DYNCREATE(InstSplitView)
public:
    InstSplitView();
    ~InstSplitView() override;

    // One item per instrument of the method (none without a method); the first becomes current.
    void FillFromMethod(const InstMeth* method);
    // Only an instrument of the method shown can be chosen.
    bool SelectListItem(int index) override;
};
