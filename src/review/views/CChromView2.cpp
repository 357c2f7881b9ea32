/*
 * Draws the entries' second graphics with the document's second plot definition by overriding two
 * lookups of the base view, and prints both chromatogram plots on one page.
 */
#include "CChromView2.h"

#include <framework/ui/drawing/CPrintInfo.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
#include <views/DefZeroedBaselineChrom.h>

IMPLEMENT_DYNCREATE(CChromView2, CChromView)

CChromView2::CChromView2() = default;
CChromView2::~CChromView2() = default;

GrChrom* CChromView2::graphicOf(const RvData& entry) const
{
    return entry.m_pGraphic2;
}

DrawDef2D* CChromView2::reviewDrawDef() const
{
    auto* doc = dynamic_cast<ReviewDoc*>(GetDocument());
    return doc != nullptr ? doc->m_pChromDef2.get() : nullptr;
}

void CChromView2::OnPrint(CDC* dc, CPrintInfo* info)
{
    // Between the two plots, in logical units of the page.
    constexpr int kGap = 10;
    auto* doc = dynamic_cast<ReviewDoc*>(GetDocument());
    auto* chrom =
        doc != nullptr ? dynamic_cast<CChromView*>(doc->FindViewOfClass(RUNTIME_CLASS(CChromView))) : nullptr;
    const CRect page = info->m_rectDraw;
    // Without a separate chromatogram view to share with, this plot takes the whole page.
    if (chrom == nullptr || chrom == this)
        return PrintInto(dc, page);
    const auto* def = dynamic_cast<const DefZeroedBaselineChrom*>(reviewDrawDef());
    const int percent = def != nullptr ? def->splitPercent : 50;
    CRect top = page, rest = page;
    // With a page from 0 to 1000 and 40 percent, the top plot spans 0 to 400 and the other 410 to
    // 1000. At 100 percent nothing remains and the second plot is skipped.
    top.bottom = page.top + page.Height() * percent / 100;
    rest.top = top.bottom + kGap;
    PrintInto(dc, top);
    if (rest.top < rest.bottom)
        chrom->PrintInto(dc, rest);
}
