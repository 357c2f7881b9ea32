// The viscometry peaks of the current GPC result, in the result window.
#pragma once

#include "PeakTableRows.h"
#include "ResultCompanionTableView.h"

class ViscPeakTableView : public ResultCompanionTableView
{
    DECLARE_DYNCREATE(ViscPeakTableView)
public:
    ViscPeakTableView();
    ~ViscPeakTableView() override;

protected:
    std::vector<void*> CollectRows(RvData* main) override;

private:
    PeakTableRows m_rows;
};
