// The second chromatogram view on the review document: the same entries and zoom as the first, drawn
// with the zeroed-baseline plot definition from the entries' second graphics. The review window is not
// found through it. Printed, it shares the page with the chromatogram view: the zeroed plot on top.
#pragma once

#include "CChromView.h"

class CChromView2 : public CChromView
{
    DECLARE_DYNCREATE(CChromView2)
public:
    CChromView2();
    ~CChromView2() override;

    // The zeroed plot takes the top of the page, as much of its height as the definition's split says;
    // the chromatogram view's plot the rest, a little below.
    void OnPrint(CDC* dc, CPrintInfo* info) override;

private:
    GrChrom* graphicOf(const RvData& entry) const override;
    DrawDef2D* reviewDrawDef() const override;
};
