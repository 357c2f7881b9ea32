// The legend of the review's contour plot, the first tab below the spectrum plot: the colour levels of
// the current 3D data, either listed as text (one line a level, highest first, scrolled by the view's
// scroll bar) or drawn as a colour scale. The levels are those of the contour's own definition (PDA or
// MS) over the data's intensities; the legend keeps its own definition, whose style switch the context
// menu toggles and which outlives rebuilds.
#pragma once

#include "LegendTextScroll.h"

#include <memory>
#include <views/PlotView2D.h>

class DefContour;
class GrLegend;
class GrLevelScale;
class ReviewDoc;

class CLegendView : public PlotView2D
{
    DECLARE_DYNCREATE(CLegendView)
public:
    CLegendView();
    ~CLegendView() override;

    void OnInitialUpdate() override;
    // The current entry, the definitions or the data changed: the legend is made again.
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    // The style item above the plot's own items; no menu while busy or without a current entry.
    int ExecutePopupMenu(CPoint screenPoint, CMenu& menu) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnVScroll(UINT code, int pos) override;

    // Switches between the text legend and the colour scale.
    void ToggleStyle();
    // Whether a legend of the current data shows, and its lines (text style) or bounds.
    bool IsShown() const { return m_shown; }
    const GrLegend& TextLegend() const { return *m_text; }
    const GrLevelScale& Scale() const { return *m_scale; }
    const LegendTextScroll& ScrollState() const { return m_scroll; }

protected:
    void OnSize(UINT type, int cx, int cy) override;

private:
    ReviewDoc* review() const;
    DefContour* definition() const;
    // Takes the legend out of the plot and, when the current entry has readable 3D data, puts it in again
    // with its levels. `keepStyle` keeps the legend's style rather than taking the contour's.
    void rebuild(bool keepStyle);
    void applyStyle();
    // Fits the text legend to the plot area; `reset` shows it from its first line.
    void layoutText(bool reset);
    int textHeight();

    std::unique_ptr<GrLegend> m_text;
    std::unique_ptr<GrLevelScale> m_scale;
    LegendTextScroll m_scroll;
    bool m_shown = false;
};
