// The GPC distribution form of the result window: the molecular-weight figures of the current result.
#pragma once

#include <views/MFormView.h>

class DistributionFormView : public MFormView
{
    DECLARE_DYNCREATE(DistributionFormView)
public:
    DistributionFormView();
    ~DistributionFormView() override;
};
