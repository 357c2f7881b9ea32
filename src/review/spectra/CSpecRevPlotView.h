// The spectrum plot of the review window: the shown spectra of the review's list, stacked or overlaid
// as its definition says, in the order of the list. A double click normalises the y axis or returns it.
#pragma once

#include <views/PlotView2D.h>

class Grob;
class ReviewDoc;
class SRDrawable;
class Spectrum;

class CSpecRevPlotView : public PlotView2D
{
    DECLARE_DYNCREATE(CSpecRevPlotView)
public:
    CSpecRevPlotView();
    ~CSpecRevPlotView() override;

    // Takes every shown spectrum's graphic off the plot and puts them back in the order of the list.
    void RefreshSpectra();
    // Draws the graphic over the others, marked, while its table line is chosen; null marks none.
    void ArrangeStackFor(Grob* grob);
    // The text of a spectrum's graphic: its time, its label, for MS its description's tail.
    static CString GraphicText(const Spectrum& spectrum, const CString& label);

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;

private:
    ReviewDoc* review() const;
    SRDrawable* drawable() const;
    // The review's definition, which it makes anew at each log-on.
    void useReviewDrawDef();
    void addGraphic(Spectrum& spectrum);
    void removeGraphic(Spectrum& spectrum);
    // The axis names the kind of data the spectra came from.
    void nameAxis();
};
