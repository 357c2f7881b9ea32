// The peaks of every sub-result of the current result, sub-result after sub-result, in the result window.
#pragma once

#include "PeakTableRows.h"
#include "ResultCompanionTableView.h"

class SubPeakTableView : public ResultCompanionTableView
{
    DECLARE_DYNCREATE(SubPeakTableView)
public:
    SubPeakTableView();
    ~SubPeakTableView() override;

protected:
    SubPeakTableView(const char* tableName);
    std::vector<void*> CollectRows(RvData* main) override;

    PeakTableRows m_rows;
    const char* m_rowsTable;
};
