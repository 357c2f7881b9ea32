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
    // The editor shows the chosen instrument, unless the page shown refuses its values.
    bool SelectListItem(int index) override;
    // The instrument editor's commands reach it while the pane is shown.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
};
