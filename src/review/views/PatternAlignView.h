// The lower pane of the pattern-match window: how the current entry's chromatogram lines up with the
// reference of its pattern sweep inside the document's pattern region. Two of the alignment's six curves
// show by the window's display mode, its figures are written into the plot, and the inner region's two
// borders can be dragged, which fits the inner region again.
#pragma once

#include <memory>
#include <processing/core/AlignmentTool.h>
#include <review/ReviewSweep.h>
#include <utility>
#include <vector>
#include <views/MDC.h>
#include <views/PlotTrackerView.h>
#include <views/PlotView2D.h>

class GrCurve;
class ReviewDoc;
class SweepTool;
class PatternAlignView;

// The rubber band of an inner-border drag: a vertical line across the plot, drawn inverted.
class InnerMarker : public PlotTrackerView
{
public:
    explicit InnerMarker(PatternAlignView& view);
    CPoint MovingCorner() const { return GetPoint(); }

protected:
    void DrawTrackerRect(const CRect& rect, CDC* dc) override;

private:
    PatternAlignView& m_view;
};

class PatternAlignView : public PlotView2D, public reviewsweep::RegionFollower
{
    DECLARE_DYNCREATE(PatternAlignView)
public:
    // The display modes: the chromatogram with the inner fit, the residual, the reference laid over with
    // the chromatogram moved onto it, the reference laid over with the reference at its own times.
    enum Mode
    {
        ModeOverlay = 0,
        ModeResidual = 1,
        ModeSwept = 2,
        ModeUnswept = 3
    };
    static constexpr double kUnset = kw::proc::AlignmentTool::kNone;
    // A border drawn on the plot's edge moves this many logical units inside.
    static constexpr int kEdgeInset = 20;

    PatternAlignView();
    ~PatternAlignView() override;

    // Lays out the plot again for the current entry, with a new alignment when `initialise`. Answers 1
    // when the alignment could not be made, else 0.
    int RebuildAlignment(bool initialise);
    void SetDisplayMode(int mode);
    void FollowRegion() override { RebuildAlignment(true); }
    int DisplayMode() const { return m_mode; }
    double InnerStart() const { return m_innerStart; }
    double InnerEnd() const { return m_innerEnd; }
    const kw::proc::AlignmentTool& Tool() const { return m_tool; }
    // The curves on show: A (null in the residual mode) and B.
    const GrCurve* CurveA() const { return m_curveA; }
    const GrCurve* CurveB() const { return m_curveB; }
    const GrCurve* ZeroLine() const { return m_zeroLine; }

    // The y range of the residual mode: curve B's data in percent of curve 1's span, 5 % of that range
    // beyond either end.
    static std::pair<double, double> ResidualRange(const kw::proc::AlignmentTool::Curve& first,
                                                   const kw::proc::AlignmentTool::Curve& shown);
    // Ends an inner-border drag at world x: the inner region is fitted again, or keeps its borders when
    // the fit fails.
    void FinishInnerDrag(bool movesStart, double x);
    // Where a border at world x is drawn on the plot, in logical x; a press grabs it there.
    int BorderX(double x) const;

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    void PropertiesUpdate() override;
    int ExecutePopupMenu(CPoint screenPoint, CMenu& menu) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    // One page for the whole window: the legend, the full pattern view in the upper half of the rest,
    // this plot in the lower half.
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    // The legend's lines: the chromatogram's and the reference's information, when the definition lists
    // information fields.
    std::vector<CString> LegendLines();

protected:
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override {}
    void OnPrintCommand();
    void OnUpdateNotBusy(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* document() const;
    const SweepTool* sweep() const;
    void writeTitles(CDC* dc, const MDC& plot);
    void drawInnerBorders(CDC* dc, const MDC& plot);

    kw::proc::AlignmentTool m_tool;
    int m_mode = ModeOverlay;
    double m_innerStart = kUnset;
    double m_innerEnd = kUnset;
    GrCurve* m_curveA = nullptr; // owned by the drawable
    GrCurve* m_curveB = nullptr;
    GrCurve* m_zeroLine = nullptr;
    CString m_referenceName;
    std::vector<CString> m_legend;
    std::unique_ptr<InnerMarker> m_drag;
    bool m_dragMovesStart = false;
};
