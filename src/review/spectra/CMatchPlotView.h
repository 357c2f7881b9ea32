// The library-match plot of the result window: the selected peak's spectrum with its current library hit
// laid over it: a UV hit scaled to the peak by the factor the search found, an MS hit so that its
// largest ion reaches the peak's. It follows the main entry of the review's current entry, its selected
// peak and hit; its printout has a legend with the chromatogram's information and the hit's texts.
#pragma once

#include <vector>
#include <views/PlotView2D.h>

class DrawDef2D;
class MatchDrawable;
class ReviewDoc;

class CMatchPlotView : public PlotView2D
{
    DECLARE_DYNCREATE(CMatchPlotView)
public:
    CMatchPlotView();
    ~CMatchPlotView() override;

    void OnInitialUpdate() override;
    MatchDrawable* GetMatchDrawable() const;
    // The data kind whose peaks the plot shows: 4 MS, 3 PDA.
    int GetKind() const { return m_kind; }
    // The lines the printout's legend holds, while printing.
    const std::vector<CString>& GetPrintLegend() const { return m_legend; }

    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void PropertiesUpdate() override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnPrintCommand();
    void OnUpdateNotBusy(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

protected:
    int m_kind;

private:
    ReviewDoc* document() const;
    DrawDef2D* matchDef() const;
    void takeDefinition();
    void showPeak();

    std::vector<CString> m_legend;
};
