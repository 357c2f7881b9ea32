// The current result's light-scattering result row, then one row per sub-result of it.
#pragma once

#include "SubResultTableView.h"

class LsResultTableView : public SubResultTableView
{
    DECLARE_DYNCREATE(LsResultTableView)
public:
    LsResultTableView();
    ~LsResultTableView() override;

protected:
    std::vector<void*> CollectRows(RvData* main) override;
};
