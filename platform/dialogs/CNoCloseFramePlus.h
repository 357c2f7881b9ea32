// The window of a table that a program window opens beside itself (a sample table, a view-filter editor):
// a popup frame whose closing goes through its table, so that a changed sample-set method is never lost
// by closing the window. Its kind word tells what it holds.
#pragma once

#include <framework/ui/windows/CFrameWnd.h>

class CNoCloseFramePlus : public CFrameWnd
{
    DECLARE_DYNCREATE(CNoCloseFramePlus)
public:
    CNoCloseFramePlus() = default;

    // What the frame holds: 6 for an ad hoc sample table, 0 otherwise.
    int kind = 0;

protected:
    void OnClose() override;
};
