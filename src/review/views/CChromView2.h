// A second chromatogram view on the review document; the review window is not found through it.
#pragma once

#include "CChromView.h"

class CChromView2 : public CChromView
{
    DECLARE_DYNCREATE(CChromView2)
public:
    CChromView2();
    ~CChromView2() override;
};
