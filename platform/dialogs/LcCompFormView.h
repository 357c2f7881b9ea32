// The components page of the processing-method form: the peaks the method names, with the retention
// time each is expected at. Help is chosen by its class.
#pragma once

#include "PMTabFormView.h"

class LcCompFormView : public PMTabFormView
{
    DECLARE_DYNCREATE(LcCompFormView)
public:
    LcCompFormView();
    ~LcCompFormView() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
