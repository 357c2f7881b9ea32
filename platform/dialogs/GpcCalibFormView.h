// The GPC calibration page of the processing-method form, shown for GPC methods only: the order of the
// polynomial that relates elution to molecular weight. Help is chosen by its class.
#pragma once

#include "PMTabFormView.h"

class GpcCalibFormView : public PMTabFormView
{
    DECLARE_DYNCREATE(GpcCalibFormView)
public:
    GpcCalibFormView();
    ~GpcCalibFormView() override;

    bool AppliesTo(int processingType) const override;

protected:
    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChoiceChanged();
    DECLARE_MESSAGE_MAP()
};
