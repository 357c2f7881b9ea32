// The results window on the review document: its peak table lives in the upper tab window.
#pragma once

#include "TopResultTabWnd.h"

#include <base/ui/AcquisitionBarFrame.h>

class ResultFrame : public AcquisitionBarFrame
{
    DECLARE_DYNCREATE(ResultFrame)
public:
    ResultFrame();
    ~ResultFrame() override;

    // Docks and shows the window's bars; it has none of its own yet.
    void ArrangeBars();

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    TopResultTabWnd m_topTabs;
};
