// The lower half of the result window: the result and curve rows, the plots and the companion tables.
#pragma once

#include "ResultTabWnd.h"

class BottomResultTabWnd : public ResultTabWnd
{
    DECLARE_DYNCREATE(BottomResultTabWnd)
public:
    BottomResultTabWnd();
    ~BottomResultTabWnd() override;

protected:
    std::vector<Tab> Tabs() const override;
    std::vector<resulttabs::TabChange> Changes(const resulttabs::ResultKind& kind,
                                               bool matchOption) const override;
};
