// The triple view of the result window: three plots one above the other compare the selected peak's
// spectrum (top) with its current library hit scaled onto it (middle) and their difference (bottom, over
// a zero line). Top and middle share one scale; the bottom is symmetric around zero; the zoom commands act
// on all three. Variants: PDA data with UV hits, MS data with MS hits (scaled so that the largest ions
// meet), MS data with the peak's combined spectrum. The mouse wheel over the view is the view's own.
#pragma once

#include <array>
#include <framework/ui/windows/CView.h>
#include <memory>

class CCmdUI;
class DrawDef2D;
class PlotControl;
class ReviewDoc;
class Spectrum;

class TripleView : public CView
{
    DECLARE_DYNCREATE(TripleView)
public:
    enum Variant
    {
        kPdaVariant = 1,
        kMsVariant = 2,
        kMsCombinedVariant = 3
    };
    enum Plot
    {
        kTop,
        kMiddle,
        kBottom
    };
    static constexpr UINT kFirstPlotId = 105;

    TripleView();
    ~TripleView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    int GetVariant() const { return m_variant; }
    PlotControl* GetPlot(Plot plot) const { return m_plots[plot].get(); }
    // The hits of the selected peak that the next-hit command steps through; -1 when this variant has
    // none to step through.
    int HitCount() const;
    // Shows the main entry's selected peak and current hit.
    void Fill();

protected:
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnFullView();
    void OnZoomOut();
    void OnUpdateFullView(CCmdUI* ui);
    void OnUpdateZoomOut(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

protected:
    int m_variant;

private:
    ReviewDoc* document() const;
    DrawDef2D* variantDef() const;
    // The top plot takes the variant's definition, the other two copies of it.
    void applyDrawDefs();
    bool busy() const;
    void redrawAll();

    std::array<std::unique_ptr<PlotControl>, 3> m_plots;
    std::unique_ptr<DrawDef2D> m_middleDef;
    std::unique_ptr<DrawDef2D> m_bottomDef;
};
