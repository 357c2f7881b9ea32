// The viscometry result row of the current GPC result, in the result window.
#pragma once

#include <views/TableView.h>

class ViscResultTableView : public TableView
{
    DECLARE_DYNCREATE(ViscResultTableView)
public:
    ViscResultTableView();
    ~ViscResultTableView() override;
};
