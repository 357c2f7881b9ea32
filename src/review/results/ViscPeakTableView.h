// The viscometry peaks of the current GPC result, in the result window.
#pragma once

#include <views/TableView.h>

class ViscPeakTableView : public TableView
{
    DECLARE_DYNCREATE(ViscPeakTableView)
public:
    ViscPeakTableView();
    ~ViscPeakTableView() override;
};
