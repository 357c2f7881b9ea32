// The calibration page of the processing-method form: how the components' curves are fitted and
// weighted. Help is chosen by its class.
#pragma once

#include "PMTabFormView.h"

class LcCalibFormView : public PMTabFormView
{
    DECLARE_DYNCREATE(LcCalibFormView)
public:
    LcCalibFormView();
    ~LcCalibFormView() override;

protected:
    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChoiceChanged();
    DECLARE_MESSAGE_MAP()
};
