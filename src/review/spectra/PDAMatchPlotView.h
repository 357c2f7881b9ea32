// The PDA library-match plot of the result window.
#pragma once

#include "CMatchPlotView.h"

class PDAMatchPlotView : public CMatchPlotView
{
    DECLARE_DYNCREATE(PDAMatchPlotView)
public:
    PDAMatchPlotView();
    ~PDAMatchPlotView() override;
};
