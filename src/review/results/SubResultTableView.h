// One row per sub-result of the current result, in the result window.
#pragma once

#include "ResultCompanionTableView.h"
#include "ResultRows.h"

class SubResultTableView : public ResultCompanionTableView
{
    DECLARE_DYNCREATE(SubResultTableView)
public:
    SubResultTableView();
    ~SubResultTableView() override;

protected:
    explicit SubResultTableView(const char* tableName);
    std::vector<void*> CollectRows(RvData* main) override;
    bool EmptiesWithoutResult() const override { return true; }

    ResultRows m_rows;
};
