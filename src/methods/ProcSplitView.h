// The processing pane of the method editor: the channel lines of the method set in the method list, the
// processing-method view at the right. Help is chosen by its class.
#pragma once

#include "MethSplitView.h"

class MethSet;

class ProcSplitView : public MethSplitView
{
    DECLARE_DYNCREATE(ProcSplitView)
public:
    ProcSplitView();
    ~ProcSplitView() override;

    // One item per line of the set, labelled with its channel; a set without lines shows the default
    // item. Nothing without a set.
    void FillFromLines(const MethSet* set);
    bool SelectListItem(int index) override;
};
