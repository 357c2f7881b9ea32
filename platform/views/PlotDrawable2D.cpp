/*
 * Keeps a plot's graphics and ranges, lays them out and draws them into a device context or a
 * saved bitmap. Changes to the list, the definition or the scaling rectangle go through
 * RecalcDefaultWorld, which derives the full range and marks the bitmap stale. Draw starts with
 * Layout, which sets the plot area and the stack rows; picking and coordinate conversion then use
 * the result of that last layout. DrawSavedBitmap draws again only when the bitmap is stale or
 * does not fit the device pixel ratio.
 */
#include "PlotDrawable2D.h"

#include "DrawDef2D.h"
#include "GrLegend.h"
#include "Grob.h"
#include "MultiGrCurve.h"
#include "PlotAxis.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CFont.h>
#include <framework/ui/drawing/CPen.h>
#include <limits>

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();

// An inverted, infinite rectangle: any real value is below its minimum and above its maximum. If
// no graphic supplies an extent, the infinities remain and padAndRepair recognizes them.
WorldRect emptyExtent()
{
    return WorldRect{kInf, -kInf, -kInf, kInf};
}

// A range this small beside its values is a flat trace: no scale can show a difference in it.
constexpr double kFlatRangeFraction = 1e-12;

// Whether low..high is no range at all: empty, inverted, or lost in the values' own rounding.
bool isFlat(double low, double high)
{
    // At least 1, so the threshold near zero is 1e-12. For 1e6 to 1e6 + 1e-7 it is 1e-6, and the
    // range counts as flat.
    const double magnitude = std::max({1.0, std::abs(low), std::abs(high)});
    // Negated rather than written with <=, so that a NaN also counts as flat.
    return !(high - low > kFlatRangeFraction * magnitude);
}

// A flat range becomes one unit round its middle, or a hundredth of its value where that is more, so
// the axis shows round numbers.
void widenFlat(double& low, double& high)
{
    const double middle = 0.5 * (low + high);
    // A flat 20 becomes 19.5 to 20.5; a flat 300 becomes 297 to 303.
    const double half = std::max(0.5, 0.01 * std::abs(middle));
    low = middle - half;
    high = middle + half;
}

// Nothing to show is 0 to 1 on both axes; room above the highest point so that apexes do not touch
// the frame.
void padAndRepair(WorldRect& r)
{
    // One side that is not finite discards the whole rectangle, and no headroom is added.
    if (!std::isfinite(r.left) || !std::isfinite(r.top) || !std::isfinite(r.right) ||
        !std::isfinite(r.bottom)) {
        r = WorldRect{};
        return;
    }
    if (isFlat(r.left, r.right)) {
        widenFlat(r.left, r.right);
    }
    if (isFlat(r.bottom, r.top)) {
        widenFlat(r.bottom, r.top);
    }
    // Must follow the widening, since it uses the final height: 0 to 100 becomes 0 to 105.
    r.top += (r.top - r.bottom) * 0.05;
}
} // namespace

PlotDrawable2D::PlotDrawable2D() : m_ownDef(std::make_unique<DrawDef2D>()), m_def(m_ownDef.get()) {}

PlotDrawable2D::~PlotDrawable2D() = default;

void PlotDrawable2D::SetDrawDef(const DrawDef2D* def, int)
{
    // The definition is borrowed, so the caller must keep it alive while it is set; null returns
    // to the drawable's own. Its limits feed the default world, hence the recalculation.
    m_def = def != nullptr ? def : m_ownDef.get();
    RecalcDefaultWorld();
}

const DrawDef2D* PlotDrawable2D::GetDrawDef() const
{
    return m_def;
}

void PlotDrawable2D::AddGrob(std::unique_ptr<Grob> grob, bool shown)
{
    if (grob) {
        m_grobs.push_back({std::move(grob), shown});
        RecalcDefaultWorld();
    }
}

// Takes ownership as well; the returned pointer is only borrowed and ends with the graphic's
// removal.
Grob* PlotDrawable2D::AddGrob(Grob* grob, bool shown)
{
    AddGrob(std::unique_ptr<Grob>(grob), shown);
    return grob;
}

std::unique_ptr<Grob> PlotDrawable2D::RemoveGrob(Grob* grob, bool deleteIt)
{
    const auto it =
        std::find_if(m_grobs.begin(), m_grobs.end(), [grob](const Entry& e) { return e.grob.get() == grob; });
    if (it == m_grobs.end()) {
        return nullptr;
    }
    // Moved out before the entry is erased. With deleteIt true the graphic dies with this local,
    // and the caller gets null, just as when it was not found.
    std::unique_ptr<Grob> taken = std::move(it->grob);
    m_grobs.erase(it);
    RecalcDefaultWorld();
    if (deleteIt) {
        return nullptr;
    }
    return taken;
}

void PlotDrawable2D::DeleteGrob(Grob* grob)
{
    RemoveGrob(grob, true);
}

void PlotDrawable2D::DeleteAllGrobs()
{
    m_grobs.clear();
    // The rows hold raw pointers to the graphics just deleted.
    m_stacks.clear();
    RecalcDefaultWorld();
}

Grob* PlotDrawable2D::GetGrob(int index) const
{
    return index >= 0 && index < GetGrobCount() ? m_grobs[index].grob.get() : nullptr;
}

CString PlotDrawable2D::GetFirstGrobTitle() const
{
    return m_grobs.empty() ? CString() : m_grobs.front().grob->GetTitle();
}

bool PlotDrawable2D::extentOf(const Grob* grob, WorldRect& rect) const
{
    return grob->GetMinMax(m_def, rect);
}

void PlotDrawable2D::SetScalingRect(const WorldRect& rect)
{
    m_scaling = rect;
    RecalcDefaultWorld();
}

void PlotDrawable2D::RecalcDefaultWorld()
{
    // Must be read before m_defaultWorld changes, because being zoomed means that the two worlds
    // differ.
    const bool zoomed = IsZoomed();
    WorldRect r = emptyExtent();
    // A scaling rectangle is taken as given, without headroom; otherwise the graphics marked as
    // shown determine the range.
    if (!m_scaling.IsEmpty()) {
        r = m_scaling;
    } else {
        for (const Entry& e : m_grobs) {
            if (e.shown) {
                extentOf(e.grob.get(), r);
            }
        }
        padAndRepair(r);
    }
    const auto fixed = [](double v) { return v != DrawDef2D::kAutomatic; };
    // Limits are applied after padding, so a fixed limit is met exactly. Those for x hold
    // regardless of features, those for y only with FeatureFixedYScale.
    if (fixed(m_def->xMin)) {
        r.left = m_def->xMin;
    }
    if (fixed(m_def->xMax)) {
        r.right = m_def->xMax;
    }
    if ((m_features & FeatureFixedYScale) && fixed(m_def->yMin)) {
        r.bottom = m_def->yMin;
    }
    if ((m_features & FeatureFixedYScale) && fixed(m_def->yMax)) {
        r.top = m_def->yMax;
    }
    // A limit can cross the data's other end, such as xMin 10 with data ending at 8. If that
    // leaves the rectangle empty, it is widened, here to 8.5 to 9.5, and headroom is added.
    if (r.IsEmpty()) {
        padAndRepair(r);
    }
    m_defaultWorld = r;
    // A zoomed view keeps its range while new data changes the default behind it.
    if (!zoomed) {
        m_world = r;
    }
    m_redraw = true;
}

void PlotDrawable2D::SetWorld(const WorldRect& world)
{
    // An empty rectangle is ignored, so the previous range stays. The default world is untouched,
    // which is what makes IsZoomed true for a different range.
    if (!world.IsEmpty()) {
        m_world = world;
        m_redraw = true;
    }
}

void PlotDrawable2D::SetBoundingRect(const CRect& rect)
{
    // An unchanged rectangle keeps the saved bitmap valid.
    if (!(CRect(rect) == m_bounding)) {
        m_bounding = rect;
        m_redraw = true;
    }
}

int PlotDrawable2D::GetDisplayMode() const
{
    return m_def->displayMode;
}

void PlotDrawable2D::Layout(CDC* dc)
{
    CFont axisFont, titleFont;
    m_def->CreateFont(DrawDef2D::FontAxis, axisFont);
    m_def->CreateFont(DrawDef2D::FontTitle, titleFont);
    CFont* old = dc->SelectObject(&axisFont);
    const int text = m_textExtents.Of(dc, "0").cy;
    dc->SelectObject(&titleFont);
    const int titleHeight =
        (m_features & FeatureTitles) && !title.IsEmpty() ? m_textExtents.Of(dc, title).cy + 4 : 0;
    dc->SelectObject(&axisFont);
    CRect area = m_bounding;
    // With text 12 high, axes on, no title and bounds of 600 by 400, the top is 16, the right 588
    // and the bottom 368.
    area.top += titleHeight + text + 4;
    area.right -= 12;
    area.bottom -= (m_features & FeatureAxes) ? 2 * text + 8 : 4;
    if (m_features & FeatureAxes) {
        // The label width depends on the height and the world, so top and bottom have to be
        // settled before the left edge.
        MDC probe(dc, area, m_world);
        area.left += std::max(PlotAxis::YLabelWidth(probe, yFormat, m_textExtents), 3 * text);
    } else {
        area.left += 4;
    }
    // Bounds too small for the margins still leave an area one unit wide and high.
    if (area.right <= area.left) {
        area.right = area.left + 1;
    }
    if (area.bottom <= area.top) {
        area.bottom = area.top + 1;
    }
    m_plotArea = area;
    m_stacks.clear();
    if (GetDisplayMode() == DrawDef2D::DisplayStacks) {
        std::vector<Grob*> shown;
        for (const Entry& e : m_grobs) {
            if (e.shown && e.grob->IsVisible()) {
                shown.push_back(e.grob.get());
            }
        }
        const int n = static_cast<int>(shown.size());
        const int rowGap = (m_features & FeatureAxes) ? text / 2 : 0;
        for (int i = 0; i < n; ++i) {
            Stack s;
            s.grob = shown[i];
            // Three rows in a height of 300 with gaps of 6 get (300 - 12) / 3 = 96 each, starting
            // 0, 102 and 204 below the top. Without graphics the loop does not run, so n is never
            // a zero divisor.
            const int height = std::max(1, (area.Height() - rowGap * (n - 1)) / n);
            const int top = area.top + i * (height + rowGap);
            s.rect = CRect(area.left, top, area.right, top + height);
            WorldRect r = emptyExtent();
            extentOf(s.grob, r);
            padAndRepair(r);
            // Rows share the visible x range, so a zoom in x moves them together, while each takes
            // its y range from its own graphic.
            s.world = WorldRect{m_world.left, r.top, m_world.right, r.bottom};
            m_stacks.push_back(s);
        }
    }
    // The fonts are locals, so the context must let go of them before they are destroyed.
    dc->SelectObject(old);
}

MDC PlotDrawable2D::MakeMDC(CDC* dc, CPoint point) const
{
    for (const Stack& s : m_stacks) {
        if (s.rect.PtInRect(point)) {
            return MDC(dc, s.rect, s.world);
        }
    }
    // The default point normally lies in no row and so gives the whole plot area.
    return MDC(dc, m_plotArea, m_world);
}

Grob* PlotDrawable2D::PickGrob(CDC* dc, CPoint point, bool ctrl, bool shift)
{
    for (const Stack& s : m_stacks) {
        if (s.rect.PtInRect(point)) {
            MDC mdc(dc, s.rect, s.world);
            PickRegion region = Grob::CalcPickRegion(mdc, point);
            region.ctrl = ctrl;
            region.shift = shift;
            // Within a row only its own graphic can be hit; a miss does not go on to the others.
            return s.grob->Picked(mdc, m_def, region) ? s.grob : nullptr;
        }
    }
    // Graphics along the plot area's edges (a baseline at the bottom) are picked from just outside too.
    CRect reach = m_plotArea;
    reach.InflateRect(Grob::kPickTolerance, Grob::kPickTolerance);
    if (!reach.PtInRect(point)) {
        return nullptr;
    }
    MDC mdc(dc, m_plotArea, m_world);
    PickRegion region = Grob::CalcPickRegion(mdc, point);
    region.ctrl = ctrl;
    region.shift = shift;
    for (const Entry& e : m_grobs) {
        if (e.shown && e.grob->Picked(mdc, m_def, region)) {
            return e.grob.get();
        }
    }
    return nullptr;
}

void PlotDrawable2D::DrawViewport(MDC& mdc)
{
    // Later graphics are drawn over earlier ones.
    for (const Entry& e : m_grobs) {
        if (e.shown) {
            e.grob->Draw(mdc, m_def);
        }
    }
}

void PlotDrawable2D::drawLegend(MDC& mdc)
{
    std::vector<GrLegend::Line> lines;
    for (const Entry& e : m_grobs) {
        if (!e.shown) {
            continue;
        }
        // A multi-curve supplies its own legend lines; other graphics get one only if they have a
        // title.
        if (const auto* multi = dynamic_cast<const MultiGrCurve*>(e.grob.get())) {
            multi->AddLegendLines(lines);
        } else if (!e.grob->GetTitle().IsEmpty()) {
            lines.push_back({e.grob->GetTitle(), e.grob->GetPen()});
        }
    }
    GrLegend legend;
    legend.SetLines(std::move(lines));
    legend.Draw(mdc, m_def);
}

void PlotDrawable2D::Draw(CDC* dc)
{
    // Has to come first: the title's rectangle and the panes below depend on it.
    Layout(dc);
    const int saved = dc->SaveDC();
    // Reports keep the background of the page they are drawn on.
    if (!m_reporting) {
        dc->FillSolidRect(&m_bounding, m_def->background);
    }
    CFont titleFont, axisFont;
    m_def->CreateFont(DrawDef2D::FontTitle, titleFont);
    m_def->CreateFont(DrawDef2D::FontAxis, axisFont);
    const PlotPen& axisPen = m_def->Pen(DrawDef2D::PenAxis);
    CPen pen(axisPen.style, axisPen.width, axisPen.colour);
    dc->SelectObject(&pen);
    dc->SetTextColor(axisPen.colour);
    dc->SetBkMode(TRANSPARENT);
    if ((m_features & FeatureTitles) && !title.IsEmpty()) {
        dc->SelectObject(&titleFont);
        CRect rect(m_bounding.left, m_bounding.top + 2, m_bounding.right, m_plotArea.top);
        dc->DrawText(title, &rect, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    }
    dc->SelectObject(&axisFont);
    std::vector<std::pair<CRect, WorldRect>> panes;
    // No rows means overlay mode, or stacks mode with nothing visible; both draw a single pane
    // over the whole plot area.
    if (m_stacks.empty()) {
        panes.emplace_back(m_plotArea, m_world);
    }
    for (const Stack& s : m_stacks) {
        panes.emplace_back(s.rect, s.world);
    }
    for (size_t i = 0; i < panes.size(); ++i) {
        MDC mdc(dc, panes[i].first, panes[i].second);
        if (m_features & FeatureAxes) {
            // The y title appears once, at the first pane, and the x axis once, under the last.
            PlotAxis::DrawY(mdc, yFormat, i == 0 ? yAxisTitle : CString(), m_textExtents);
            if (i + 1 == panes.size()) {
                PlotAxis::DrawX(mdc, xFormat, xAxisTitle, m_textExtents);
            }
        }
        // Clipping starts after the axes, whose labels lie outside the pane, and is undone before
        // the next pane's axes.
        const int inner = dc->SaveDC();
        dc->IntersectClipRect(&panes[i].first);
        if (m_stacks.empty()) {
            DrawViewport(mdc);
            if ((m_features & FeatureLegendMask) && m_def->legend) {
                drawLegend(mdc);
            }
        } else {
            m_stacks[i].grob->Draw(mdc, m_def);
            mdc.WriteTitle(m_stacks[i].grob->GetTitle(), 0, MDC::TitleTopRight);
        }
        dc->RestoreDC(inner);
    }
    // Deselects the local fonts and pen before they are destroyed.
    dc->RestoreDC(saved);
}

void PlotDrawable2D::SaveBitmap(double ratio)
{
    // Draw runs the layout too, so the plot area is current once the bitmap is.
    m_picture.Save(m_bounding, ratio, [this](CDC* dc) { Draw(dc); });
    m_redraw = false;
}

void PlotDrawable2D::DrawSavedBitmap(CDC* dc)
{
    const double ratio = dc->GetDevicePixelRatio();
    if (m_redraw || !m_picture.Fits(ratio)) {
        SaveBitmap(ratio);
    }
    m_picture.Show(dc, m_bounding);
}

void PlotDrawable2D::FreeBitmap()
{
    m_picture.Free();
}
