// The current result's light-scattering result row and its sub-results' rows.
#pragma once

#include "SubResultTableView.h"

class LsResultTableView : public SubResultTableView
{
    DECLARE_DYNCREATE(LsResultTableView)
public:
    LsResultTableView();
    ~LsResultTableView() override;
};
