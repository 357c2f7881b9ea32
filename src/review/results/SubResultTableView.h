// One row per sub-result of the current result, in the result window.
#pragma once

#include <views/TableView.h>

class SubResultTableView : public TableView
{
    DECLARE_DYNCREATE(SubResultTableView)
public:
    SubResultTableView();
    ~SubResultTableView() override;
};
