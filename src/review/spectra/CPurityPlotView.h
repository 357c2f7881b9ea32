// The purity plot of the result window: the purity angle and threshold over the selected PDA peak's
// spectra, the current spectrum marked. It follows the main entry of the review's current entry; when
// the plot definition says so, stepping to another spectrum keeps the zoomed range. Its printout has a
// legend with the chromatogram's information and the peak's purity texts.
#pragma once

#include <vector>
#include <views/PlotView2D.h>

class DefPurity;
class PurityDrawable;
class ReviewDoc;

class CPurityPlotView : public PlotView2D
{
    DECLARE_DYNCREATE(CPurityPlotView)
public:
    CPurityPlotView();
    ~CPurityPlotView() override;

    void OnInitialUpdate() override;
    PurityDrawable* GetPurityDrawable() const;
    // The lines the printout's legend holds, while printing.
    const std::vector<CString>& GetPrintLegend() const { return m_legend; }

    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnPrintCommand();
    void OnUpdateNotBusy(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* document() const;
    DefPurity* purityDef() const;
    void takeDefinition();
    // Shows the main entry's selected peak; keepZoom puts the zoomed range back afterwards.
    void showPeak(bool keepZoom);

    std::vector<CString> m_legend;
};
