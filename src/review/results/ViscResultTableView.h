// The viscometry result row of the current GPCV result, in the result window.
#pragma once

#include "ResultCompanionTableView.h"
#include "ResultRows.h"

class ViscResultTableView : public ResultCompanionTableView
{
    DECLARE_DYNCREATE(ViscResultTableView)
public:
    ViscResultTableView();
    ~ViscResultTableView() override;

protected:
    std::vector<void*> CollectRows(RvData* main) override;

private:
    ResultRows m_rows;
};
