// The upper half of the result window: the peak table and the forms and tables of the result's peaks. The
// result window is found through the peak table that lives in it.
#pragma once

#include "ResultTabWnd.h"

class TopResultTabWnd : public ResultTabWnd
{
    DECLARE_DYNCREATE(TopResultTabWnd)
public:
    TopResultTabWnd();
    ~TopResultTabWnd() override;

protected:
    std::vector<Tab> Tabs() const override;
    std::vector<resulttabs::TabChange> Changes(const resulttabs::ResultKind& kind,
                                               bool matchOption) const override;
};
