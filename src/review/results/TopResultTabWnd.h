// The upper half of the results window, which holds the peak table; the results window is found through
// the peak table that lives in it.
#pragma once

#include <framework/ui/windows/CWnd.h>

class TopResultTabWnd : public CWnd
{
    DECLARE_DYNAMIC(TopResultTabWnd)
public:
    TopResultTabWnd();
    ~TopResultTabWnd() override;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
};
