/*
 * Fits the current chromatogram to the sweep's reference, plots the result and lets the user
 * adjust the inner region. RebuildAlignment is the centre: it clears the plot, runs the fit when
 * asked, and adds the curves the display mode calls for. OnDraw then writes the figures and the
 * inner borders on top. A border drag runs from OnLButtonDown to OnLButtonUp and ends in
 * FinishInnerDrag, which fits the inner region again and rebuilds without a new alignment. The
 * tool's results and the two border values must change together, since drawing reads both.
 */
#include "PatternAlignView.h"

#include <review/PatternPopupMenu.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CFont.h>
#include <framework/ui/drawing/CPen.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/Input.h>
#include <model/data/Chrom2D.h>
#include <processing/ProcConvert.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/patternmatch_ids.h>
#include <review/FullChrom.h>
#include <review/ReviewDoc.h>
#include <review/spectra/PlotLegendPrint.h>
#include <review/views/FullPatternView.h>
#include <review/ReviewSweep.h>
#include <review/RvData.h>
#include <views/DrawDef2D.h>
#include <views/GrCurve.h>
#include <views/Grob.h>
#include <views/PlotDrawable2D.h>
#include <views/PlotInteractor2D.h>

IMPLEMENT_DYNCREATE(PatternAlignView, PlotView2D)

BEGIN_MESSAGE_MAP(PatternAlignView, PlotView2D)
ON_COMMAND(ID_FILE_PRINT, &PatternAlignView::OnPrintCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &PatternAlignView::OnUpdateNotBusy)
END_MESSAGE_MAP()

namespace {

constexpr int kPenA = 5;
constexpr int kPenB = 4;
constexpr int kPenZero = 6;
constexpr int kAlignDisplayOption = 2;
constexpr double kMarginShare = 0.05;
constexpr UINT kModeCommands[] = {ID_PATTERN_MODE_OVERLAY, ID_PATTERN_MODE_RESIDUAL, ID_PATTERN_MODE_SWEPT,
                                 ID_PATTERN_MODE_UNSWEPT};
constexpr kw::res::StringId kModeNames[] = {IDS_PATTERN_MODE_OVERLAY, IDS_PATTERN_MODE_RESIDUAL,
                                            IDS_PATTERN_MODE_SWEPT, IDS_PATTERN_MODE_UNSWEPT};

// Answers null for a missing entry, for a chromatogram that is not a Chrom2D and for one without
// values, so callers need only one test.
Chrom2D* alignChromOf(const RvData* entry)
{
    auto* chrom = entry != nullptr ? dynamic_cast<Chrom2D*>(entry->m_pChrom) : nullptr;
    return chrom != nullptr && !chrom->values.empty() ? chrom : nullptr;
}

kw::proc::SweepFit fitOf(const SweepTool& sweep)
{
    kw::proc::SweepFit fit;
    fit.shift = sweep.shift;
    fit.scale = sweep.scale;
    fit.times = sweep.times;
    return fit;
}

// Empty data gives 0 to 0, because minmax_element would answer end iterators that must not be
// read.
std::pair<double, double> extent(const std::vector<double>& values)
{
    if (values.empty())
        return {0.0, 0.0};
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    return {*lo, *hi};
}

} // namespace

InnerMarker::InnerMarker(PatternAlignView& view)
    : PlotTrackerView(view.GetInteractor(), view.GetDrawable(), &view), m_view(view)
{
}

void InnerMarker::DrawTrackerRect(const CRect&, CDC* dc)
{
    const DrawDef2D* def = m_drawable->GetDrawDef();
    // XOR with the result turns pixels of the highlight colour into the marker colour; without a
    // definition, white inverts the pixels.
    const COLORREF colour = def != nullptr ? def->markerColour ^ def->highlight : RGB(255, 255, 255);
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc->SelectObject(&pen);
    // Drawing the same line a second time in XOR mode erases it, so the band can move without
    // repainting the curves.
    const int oldRop = dc->SetROP2(R2_XORPEN);
    const CRect& area = m_drawable->GetPlotArea();
    dc->MoveTo(MovingCorner().x, area.top);
    dc->LineTo(MovingCorner().x, area.bottom);
    dc->SetROP2(oldRop);
    dc->SelectObject(old);
}

PatternAlignView::PatternAlignView() = default;
PatternAlignView::~PatternAlignView() = default;

ReviewDoc* PatternAlignView::document() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

const SweepTool* PatternAlignView::sweep() const
{
    const ReviewDoc* doc = document();
    return doc != nullptr ? reviewsweep::Usable(*doc) : nullptr;
}

void PatternAlignView::OnInitialUpdate()
{
    PlotView2D::OnInitialUpdate();
    ReviewDoc* doc = document();
    // The document's definition has to be set before the first rebuild, which writes its display
    // option and axis limits into it.
    if (doc != nullptr && doc->m_pPatternAlignDef)
        SetDrawDef(doc->m_pPatternAlignDef.get(), 0);
    GetDrawable()->label2 = Resources::string(IDS_PATTERN_ALIGN_AXIS);
    if (sweep() != nullptr)
        RebuildAlignment(true);
    Redraw();
}

void PatternAlignView::SetDisplayMode(int mode)
{
    m_mode = mode;
    // A mode change fits anew, so borders the user has dragged return to those that Init finds.
    RebuildAlignment(true);
}

std::pair<double, double> PatternAlignView::ResidualRange(const kw::proc::AlignmentTool::Curve& first,
                                                          const kw::proc::AlignmentTool::Curve& shown)
{
    const auto [firstMin, firstMax] = extent(first.y);
    const double span = firstMax - firstMin;
    const auto [bMin, bMax] = extent(shown.y);
    // Written as a negation so that a NaN span also takes the fixed range; a flat or empty first
    // curve has span 0 and would divide by zero below.
    if (!(span > 0.0))
        return {-5.0, 105.0};
    // If the first curve spans 0 to 200 and the shown one -10 to 30, the margin is 0.05 * 100 * 40
    // / 200 = 1 and the range runs from -5 - 1 = -6 to 15 + 1 = 16.
    const double margin = kMarginShare * 100.0 * (bMax - bMin) / span;
    return {100.0 * bMin / span - margin, 100.0 * bMax / span + margin};
}

int PatternAlignView::RebuildAlignment(bool initialise)
{
    PlotDrawable2D* drawable = GetDrawable();
    ReviewDoc* doc = document();
    if (drawable == nullptr || GetInteractor() == nullptr || doc == nullptr)
        return 0;
    DrawDef2D* def = GetDrawDef();
    if (def != nullptr)
        def->displayMode = kAlignDisplayOption;
    drawable->DeleteAllGrobs();
    // The drawable owned these curves, so the pointers must not outlive DeleteAllGrobs; the early
    // returns below rely on them being null.
    m_curveA = m_curveB = m_zeroLine = nullptr;
    if (def != nullptr) {
        // Limits left from the previous layout are dropped here, so that the returns without
        // curves do not keep an old y range.
        def->xMin = def->xMax = def->yMin = def->yMax = DrawDef2D::kAutomatic;
        drawable->SetDrawDef(def, 1);
    }
    const SweepTool* tool = sweep();
    const RvData* entry = doc->m_pCurrentEntry;
    Chrom2D* chrom = alignChromOf(entry);
    Chrom2D* reference = tool != nullptr ? reviewsweep::Reference(*doc, *tool) : nullptr;
    // Without a sweep, a chromatogram or a reference there is nothing to fit. The old alignment
    // and borders are cleared too, so OnDraw writes no figures and a press finds no border. This
    // case answers 0, not a failure.
    if (tool == nullptr || chrom == nullptr || reference == nullptr) {
        m_tool.ClearAlignment();
        m_innerStart = m_innerEnd = kUnset;
        drawable->RecalcDefaultWorld();
        GetInteractor()->FullView();
        Redraw();
        return 0;
    }
    int failed = 0;
    // When not initialising, the tool keeps its curves and the borders stay as FinishInnerDrag
    // left them; only the plot is built again.
    if (initialise) {
        kw::proc::Trace referenceTrace, chromTrace;
        ProcConvert::ToTrace(*reference, referenceTrace);
        ProcConvert::ToTrace(*chrom, chromTrace);
        // The tool takes the region as start and end, while the document holds start and width:
        // start 2 and width 3 are passed as 2 and 5.
        failed = m_tool.Init(referenceTrace, chromTrace, doc->m_patternRegionStart,
                             doc->m_patternRegionStart + doc->m_patternRegionWidth, fitOf(*tool));
        // A failed fit leaves an empty plot with unset borders, which also rules out a drag until
        // a later rebuild succeeds.
        if (failed == 1) {
            m_innerStart = m_innerEnd = kUnset;
            drawable->RecalcDefaultWorld();
            GetInteractor()->FullView();
            Redraw();
            return 1;
        }
        m_innerStart = m_tool.innerStart();
        m_innerEnd = m_tool.innerEnd();
    }
    // The reference's label goes first and its channel stands in when that is empty; writeTitles
    // uses the name again beside the height factor.
    m_referenceName = reference->label.IsEmpty() ? reference->channel : reference->label;
    drawable->label = m_referenceName;
    const auto makeCurve = [](const kw::proc::AlignmentTool::Curve& c, int pen) {
        auto curve = std::make_unique<GrCurve>();
        curve->Init(c.x, c.y);
        curve->SetPen(pen);
        return curve;
    };
    // These are curve numbers in the tool, with 0 meaning that none is shown. The residual mode
    // leaves A at 0, so only B appears there.
    int shownA = 0, shownB = 0;
    switch (m_mode) {
    case ModeOverlay: shownA = 1, shownB = 3; break;
    case ModeResidual: shownB = 4; break;
    case ModeSwept: shownA = 2, shownB = 5; break;
    case ModeUnswept: shownA = 2, shownB = 6; break;
    default: break;
    }
    // release() hands the curve to the drawable, which owns it from here on; the member is only a
    // view of it.
    if (shownA != 0)
        m_curveA = static_cast<GrCurve*>(drawable->AddGrob(makeCurve(m_tool.curve(shownA), kPenA).release()));
    // The modes other than the residual one share this fixed range of -5 to 105.
    double yMin = -5.0, yMax = 105.0;
    if (shownB != 0) {
        const kw::proc::AlignmentTool::Curve& b = m_tool.curve(shownB);
        if (m_mode == ModeResidual) {
            // The percentages refer to curve 1 even though that curve is not on show in this mode.
            std::tie(yMin, yMax) = ResidualRange(m_tool.curve(1), b);
            if (!b.x.empty()) {
                kw::proc::AlignmentTool::Curve zero{{b.x.front(), b.x.back()}, {0.0, 0.0}};
                // The zero line spans the residual's own x range and is added before curve B. An
                // empty residual has no front or back to read, so it gets no line.
                m_zeroLine = static_cast<GrCurve*>(drawable->AddGrob(makeCurve(zero, kPenZero).release()));
            }
        }
        m_curveB = static_cast<GrCurve*>(drawable->AddGrob(makeCurve(b, kPenB).release()));
    }
    // The limits have to reach the drawable before RecalcDefaultWorld and FullView, which lay out
    // the plot from it.
    if (def != nullptr) {
        def->yMin = yMin;
        def->yMax = yMax;
        drawable->SetDrawDef(def, 1);
    }
    drawable->RecalcDefaultWorld();
    GetInteractor()->FullView();
    Redraw();
    Invalidate(TRUE);
    return failed;
}

void PatternAlignView::OnDraw(CDC* pDC)
{
    PlotView2D::OnDraw(pDC);
    const PlotDrawable2D* drawable = GetDrawable();
    if (drawable == nullptr || document() == nullptr)
        return;
    MDC mdc(pDC, drawable->GetPlotArea(), drawable->GetWorld());
    // The saved state brackets the clipping and the text settings below, so whoever uses the
    // context next gets it back unclipped.
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&drawable->GetPlotArea());
    writeTitles(pDC, mdc);
    drawInnerBorders(pDC, mdc);
    pDC->RestoreDC(saved);
}

void PatternAlignView::writeTitles(CDC* dc, const MDC& plot)
{
    const ReviewDoc* doc = document();
    const DrawDef2D* def = GetDrawDef();
    MDC mdc = plot;
    CFont font;
    if (def != nullptr && def->CreateFont(DrawDef2D::FontTitle, font))
        dc->SelectObject(&font);
    dc->SetTextColor(def != nullptr ? def->Pen(DrawDef2D::PenAxis).colour : RGB(0, 0, 0));
    dc->SetBkMode(TRANSPARENT);
    const Result* result = doc->m_pCurrentEntry != nullptr ? doc->m_pCurrentEntry->m_pResult : nullptr;
    if (result != nullptr && result->HasProcessingCode("M02"))
        mdc.WriteTitle(Resources::string(IDS_PATTERN_M02_TITLE), 0, MDC::TitleTopLeft);
    // The region and fit figures need an alignment; the title above does not and can appear
    // without one.
    if (!m_tool.HasAlignment())
        return;
    const double s = doc->m_patternRegionStart, w = doc->m_patternRegionWidth;
    if (m_mode >= 0 && m_mode < int(std::size(kModeNames)))
        mdc.WriteTitle(Resources::string(kModeNames[m_mode]), 0, MDC::TitleTopCenter);
    // The document keeps the region's start and width, so the centre is derived: start 2 and width
    // 3 give 3.5.
    mdc.WriteTitle(Resources::format(IDS_PATTERN_REGION_CENTRE, s + 0.5 * w), 0, MDC::TitleTopLeft);
    mdc.WriteTitle(Resources::format(IDS_PATTERN_REGION_WIDTH, w), 1, MDC::TitleTopLeft);
    mdc.WriteTitle(Resources::format(IDS_PATTERN_INNER_SHIFT, m_tool.value(1)), 1, MDC::TitleTopCenter);
    mdc.WriteTitle(Resources::format(IDS_PATTERN_CORRELATION_BEFORE, m_tool.value(3)), 2, MDC::TitleTopCenter);
    mdc.WriteTitle(Resources::format(IDS_PATTERN_CORRELATION_AFTER, m_tool.value(2)), 3, MDC::TitleTopCenter);
    mdc.WriteTitle(Resources::format(IDS_PATTERN_HEIGHT_FACTOR, m_tool.value(4), m_referenceName.GetString()), 4,
                   MDC::TitleTopCenter);
    mdc.WriteTitle(Resources::format(IDS_PATTERN_RESIDUAL_RMS, m_tool.value(5)), 5, MDC::TitleTopCenter);
}

// Both the drawing and the press test go through here, so a border is picked up where the user
// sees it. The drawable must exist, as it is not tested.
int PatternAlignView::BorderX(double x) const
{
    const PlotDrawable2D* drawable = GetDrawable();
    const MDC mdc(nullptr, drawable->GetPlotArea(), drawable->GetWorld());
    const WorldRect& world = drawable->GetWorld();
    int logical = mdc.XToLogical(x);
    // Only a border exactly on the world's edge is moved. At the left edge logical x 100 becomes
    // 120, and at the right edge 900 becomes 880, which keeps the line apart from the frame.
    if (x == world.left)
        logical += kEdgeInset;
    else if (x == world.right)
        logical -= kEdgeInset;
    return logical;
}

void PatternAlignView::drawInnerBorders(CDC* dc, const MDC& mdc)
{
    const ReviewDoc* doc = document();
    // One test covers both borders, because RebuildAlignment sets and clears them as a pair.
    if (m_innerStart == kUnset || !doc->m_pPatternAlignDef)
        return;
    CPen pen(PS_SOLID, 1, doc->m_pPatternAlignDef->markerColour);
    CPen* old = dc->SelectObject(&pen);
    const WorldRect& world = mdc.GetWorld();
    for (double x : {m_innerStart, m_innerEnd}) {
        const int logical = BorderX(x);
        dc->MoveTo(logical, mdc.YToLogical(world.top));
        dc->LineTo(logical, mdc.YToLogical(world.bottom));
    }
    dc->SelectObject(old);
}

void PatternAlignView::FinishInnerDrag(bool movesStart, double x)
{
    const SweepTool* tool = sweep();
    if (tool == nullptr || m_innerStart == kUnset)
        return;
    // The old borders are kept so that a refused fit can be undone.
    const double oldStart = m_innerStart, oldEnd = m_innerEnd;
    if (movesStart)
        m_innerStart = x;
    else
        m_innerEnd = x;
    if (m_tool.CalcInner(m_innerStart, m_innerEnd, fitOf(*tool)) == 1) {
        m_innerStart = oldStart;
        m_innerEnd = oldEnd;
        // The refused attempt may have changed the tool's state, so the inner fit is run again
        // with the old borders to bring curves, figures and borders back into step.
        m_tool.CalcInner(m_innerStart, m_innerEnd, fitOf(*tool));
    }
    // Passing true here would run Init and replace the borders just dragged.
    RebuildAlignment(false);
}

void PatternAlignView::OnLButtonDown(UINT flags, CPoint point)
{
    const ReviewDoc* doc = document();
    if (doc == nullptr || doc->m_pCurrentEntry == nullptr)
        return;
    const PlotDrawable2D* drawable = GetDrawable();
    // The residual mode shows curve B alone: a border press needs a shown curve, not curve A.
    const GrCurve* measured = m_mode == ModeResidual ? m_curveB : m_curveA;
    // A press counts as a grab only with borders set, a curve on show and the point inside the
    // plot area; otherwise it goes on to the base view.
    if (m_innerStart != kUnset && measured != nullptr && drawable->GetPlotArea().PtInRect(point)) {
        // A border is grabbed where it is drawn, also when the plot's edge moved it inside.
        const auto near = [&point](int x) { return std::abs(point.x - x) <= Grob::kPickTolerance; };
        const bool start = near(BorderX(m_innerStart));
        // The start border is tested first, so it wins when both lie within reach of the press.
        if (start || near(BorderX(m_innerEnd))) {
            m_dragMovesStart = start;
            m_drag = std::make_unique<InnerMarker>(*this);
            m_drag->Begin(point);
            // Capture keeps the moves and the release coming to this view when the pointer leaves
            // it; OnLButtonUp gives it back.
            SetCapture();
            return;
        }
    }
    PlotView2D::OnLButtonDown(flags, point);
}

// While a border is dragged the base view sees no mouse moves, so it cannot begin an interaction
// of its own.
void PatternAlignView::OnMouseMove(UINT flags, CPoint point)
{
    if (m_drag)
        m_drag->Track(point);
    else
        PlotView2D::OnMouseMove(flags, point);
}

void PatternAlignView::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_drag) {
        PlotView2D::OnLButtonUp(flags, point);
        return;
    }
    // The world x is read before the marker is destroyed, and the fit runs only after the drag
    // state and the capture are gone, since it rebuilds the plot.
    const double x = m_drag->EndAtWorldX(point);
    m_drag.reset();
    ReleaseCapture();
    FinishInnerDrag(m_dragMovesStart, x);
}

void PatternAlignView::PropertiesUpdate()
{
    ReviewDoc* doc = document();
    if (doc == nullptr || !doc->m_pPatternAlignDef)
        return;
    // The window's other two plots take over this view's parameters; a definition the document
    // does not have is skipped.
    for (const auto& def : {doc->m_pPatternPlotDef.get(), doc->m_pPatternChromDef.get()})
        if (def != nullptr)
            def->CopyParams(*doc->m_pPatternAlignDef);
}

int PatternAlignView::ExecutePopupMenu(CPoint screenPoint, CMenu& menu)
{
    PrependPatternPopup(menu, IDR_PATTERN_ALIGN_POPUP);
    // The position in kModeCommands is the mode number, so that array and kModeNames must keep the
    // order of Mode.
    for (int mode = 0; mode < int(std::size(kModeCommands)); ++mode)
        menu.CheckMenuItem(kModeCommands[mode], MF_BYCOMMAND | (mode == m_mode ? MF_CHECKED : MF_UNCHECKED));
    const int chosen = PlotView2D::ExecutePopupMenu(screenPoint, menu);
    for (const UINT command : kModeCommands)
        if (chosen == int(command)) {
            // The window holds the mode: the main window routes the command to it.
            if (CWnd* main = AfxGetMainWnd())
                main->PostMessage(WM_COMMAND, WPARAM(command));
            // The posted command does the work later, so -1 is answered here in place of the
            // chosen command.
            return -1;
        }
    return chosen;
}

std::vector<CString> PatternAlignView::LegendLines()
{
    std::vector<CString> lines;
    ReviewDoc* doc = document();
    const DrawDef2D* def = GetDrawDef();
    const SweepTool* tool = sweep();
    RvData* entry = doc != nullptr ? doc->m_pCurrentEntry : nullptr;
    int row = -1;
    // The order matters: the entry is tested before its database chromatogram is read, and a
    // document is certain once an entry was found. If the chromatogram has no row in the table,
    // the legend stays empty.
    if (def == nullptr || def->legendFields.empty() || tool == nullptr || entry == nullptr ||
        entry->m_pChromDB == nullptr || !doc->m_rows2D.FindChrom(entry->m_pChromDB, &row) || row < 0)
        return lines;
    lines.push_back(Resources::string(IDS_PATTERN_PRINT_CHROMATOGRAM) +
                    ReviewDoc::BuildChromInfoText(doc->m_rows2D[row], def, entry->m_pResult, nullptr));
    // The reference line is optional; without a reference the legend holds the chromatogram's line
    // alone.
    if (Chrom2D* reference = reviewsweep::Reference(*doc, *tool))
        lines.push_back(Resources::string(IDS_PATTERN_PRINT_REFERENCE) +
                        doc->BuildChromInfoTextWithSampleInfo(reference, def, nullptr, nullptr));
    return lines;
}

void PatternAlignView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    // The lines are collected once before printing starts, and OnPrint uses this copy until
    // OnEndPrinting clears it.
    m_legend = LegendLines();
    PlotView2D::OnBeginPrinting(dc, info);
}

void PatternAlignView::OnPrint(CDC* dc, CPrintInfo* info)
{
    const CRect rest = PrintLegendLines(dc, info->m_rectDraw, GetDrawDef(), m_legend);
    // The legend takes its share first and the rest is halved: a rest from 200 to 1000 splits at
    // 200 + 800 / 2 = 600.
    const int middle = rest.top + rest.Height() / 2;
    ReviewDoc* doc = document();
    // If the document has no full pattern view, the upper half stays blank and this plot keeps to
    // the lower half.
    if (auto* full = doc != nullptr ? dynamic_cast<FullPatternView*>(doc->FindViewOfClass(RUNTIME_CLASS(FullPatternView)))
                                    : nullptr)
        full->PrintInto(dc, CRect(rest.left, rest.top, rest.right, middle));
    PrintInto(dc, CRect(rest.left, middle, rest.right, rest.bottom));
}

void PatternAlignView::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    m_legend.clear();
    PlotView2D::OnEndPrinting(dc, info);
}

void PatternAlignView::OnPrintCommand()
{
    PrintPlot();
}

void PatternAlignView::OnUpdateNotBusy(CCmdUI* ui)
{
    const ReviewDoc* doc = document();
    // Printing is offered only while the document's busy count is zero.
    ui->Enable(doc != nullptr && doc->m_bBusy == 0);
}
