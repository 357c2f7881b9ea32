// The peaks of every sub-result of the current result, in the result window.
#pragma once

#include <views/TableView.h>

class SubPeakTableView : public TableView
{
    DECLARE_DYNCREATE(SubPeakTableView)
public:
    SubPeakTableView();
    ~SubPeakTableView() override;
};
