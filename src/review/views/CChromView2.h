// The second chromatogram view on the review document: the same entries and zoom as the first, drawn
// with the zeroed-baseline plot definition from the entries' second graphics. The review window is not
// found through it.
#pragma once

#include "CChromView.h"

class CChromView2 : public CChromView
{
    DECLARE_DYNCREATE(CChromView2)
public:
    CChromView2();
    ~CChromView2() override;

private:
    GrChrom* graphicOf(const RvData& entry) const override;
    DrawDef2D* reviewDrawDef() const override;
};
