// The peaks of the current result's light-scattering result, then those of each of its sub-results.
#pragma once

#include "SubPeakTableView.h"

class LsPeakTableView : public SubPeakTableView
{
    DECLARE_DYNCREATE(LsPeakTableView)
public:
    LsPeakTableView();
    ~LsPeakTableView() override;

protected:
    std::vector<void*> CollectRows(RvData* main) override;
};
