// The review window's tables, one per tab: the 3D channels (with PDA or MS data in the project), the 2D
// channels, the peaks and the fractions. It opens on the peak tab; document hints go to the tables
// themselves.
#pragma once

#include <views/MTabWnd.h>

class CSplitterWnd;

class ChannelTabWnd : public MTabView
{
    DECLARE_DYNCREATE(ChannelTabWnd)
public:
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    DECLARE_MESSAGE_MAP()
};

// Makes the channel tab window the splitter's pane at (row, col), with its first ideal size.
BOOL CreateChannelTabs(CSplitterWnd& splitter, int row, int col, SIZE size, CCreateContext* context);
