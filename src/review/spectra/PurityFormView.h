// The peak-purity form of the result window: the purity of the selected PDA peak.
#pragma once

#include <views/MFormView.h>

class PurityFormView : public MFormView
{
    DECLARE_DYNCREATE(PurityFormView)
public:
    PurityFormView();
    ~PurityFormView() override;
};
