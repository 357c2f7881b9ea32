/*
 * Draws one or more live curves in one plot pane and keeps pens, unit texts and y scale consistent
 * as curves come and go. Each curve and its unit text share an index in two parallel lists. When
 * the units stop agreeing, the y autoscale is forced on and the earlier setting is saved until
 * they agree again. The look lives in m_def, whose x range changes only through SetXRange. After
 * new data, RecalcKeepingZoom rescales the plot unless the user has zoomed it.
 */
#include "CMyPlotControl.h"

#include "CDrummelinView.h"
#include "CExpressDlgBar.h"
#include "CMyPlotPropSheet.h"
#include "PlotInfo.h"

#include <algorithm>
#include <framework/ui/windows/CMenu.h>
#include <limits>
#include <resources/Resources.h>
#include <resources/liveplot_ids.h>
#include <run/CDrummelinDoc.h>
#include <views/GrCurve.h>
#include <views/PlotDrawable2D.h>

namespace {

constexpr int kPaneFontHeight = 8;
constexpr int kPaneCurvePens = 8;
// The least y span of a spectrum and the margin it is then shown with, as single-precision values.
constexpr double kMinSpectrumSpan = double(0.005f);
constexpr double kSpectrumMargin = double(0.0025f);

} // namespace

IMPLEMENT_DYNAMIC(CMyPlotControl, PlotControl)

CMyPlotControl::CMyPlotControl(CDrummelinView* view) : m_view(view)
{
    for (const int font : {DrawDef2D::FontTitle, DrawDef2D::FontAxis, DrawDef2D::FontLegend}) {
        LOGFONT logFont = m_def.GetLogFont(font);
        logFont.lfHeight = kPaneFontHeight;
        m_def.SetLogFont(font, logFont);
    }
    SetDrawDef(&m_def);
    applyAutoscaleFeature();
}

CMyPlotControl::~CMyPlotControl()
{
    if (m_view != nullptr)
        m_view->OnPlotDestroyed(this);
}

void CMyPlotControl::PostNcDestroy()
{
    PlotControl::PostNcDestroy();
    // The window frees its own object, so a pane must be made with new, and no member may be
    // touched after this.
    delete this;
}

void CMyPlotControl::SetDefinition(const DrawDef2D& def)
{
    // The time range is the view's: only the look is taken.
    const double xMin = m_def.xMin, xMax = m_def.xMax;
    m_def = def;
    m_def.xMin = xMin;
    m_def.xMax = xMax;
    // While the units differ the autoscale stays on; the scale asked for counts once they agree.
    if (m_autoscaleForced)
        m_def.SetYAutoscale(true);
    SetDrawDef(&m_def);
    applyAutoscaleFeature();
}

unsigned CMyPlotControl::GetFeatures() const
{
    return GetDrawable()->GetFeatures();
}

void CMyPlotControl::SetFeatures(unsigned features)
{
    PlotDrawable2D& drawable = *GetDrawable();
    // Clearing every bit first makes the argument the complete set, not an addition.
    // applyAutoscaleFeature then sets the fixed-scale bit from m_def, which drops it again while
    // the autoscale is forced.
    drawable.SubtractFeature(~0u);
    drawable.AddFeature(features);
    // The stored feature says how the scale was; a forced autoscale stays on while the units differ.
    if (!m_autoscaleForced)
        m_def.SetYAutoscale((features & PlotDrawable2D::FeatureFixedYScale) == 0);
    applyAutoscaleFeature();
}

bool CMyPlotControl::SetAutoscale(bool on)
{
    const bool changed = m_def.YAutoscale() != on;
    m_def.SetYAutoscale(on);
    applyAutoscaleFeature();
    return changed;
}

// m_def decides and the drawable's feature bit only mirrors it, so whatever changes the autoscale
// must end here. The recalculation mark set here stays until RecalcKeepingZoom clears it.
void CMyPlotControl::applyAutoscaleFeature()
{
    PlotDrawable2D& drawable = *GetDrawable();
    if (m_def.YAutoscale())
        drawable.SubtractFeature(PlotDrawable2D::FeatureFixedYScale);
    else
        drawable.AddFeature(PlotDrawable2D::FeatureFixedYScale);
    m_recalcNeeded = true;
    drawable.RecalcDefaultWorld();
    Redraw();
}

void CMyPlotControl::SetXRange(double from, double to)
{
    if (m_def.xMin == from && m_def.xMax == to)
        return;
    m_def.xMin = from;
    m_def.xMax = to;
    SetDrawDef(&m_def);
}

void CMyPlotControl::SetXAxisTitle(const CString& title)
{
    GetDrawable()->xAxisTitle = title;
    Redraw();
}

GrCurve* CMyPlotControl::AddCurve(std::unique_ptr<GrCurve> curve, const CString& units, const CString& title)
{
    GrCurve* added = curve.get();
    curve->SetTitle(title);
    // The size before the push is the new curve's index, so the ninth curve (index 8) takes pen 0
    // again. renumberCurves follows the same rule.
    curve->SetPen(DrawDef2D::PoolPen(int(m_curves.size()) % kPaneCurvePens));
    // Ownership moves to the drawable; m_curves keeps a plain pointer that is good only until
    // DeleteGrob.
    GetDrawable()->AddGrob(std::move(curve));
    m_curves.push_back(added);
    m_units.push_back(units);
    GetDrawable()->yAxisTitle = AllUnitsEqual() ? units : CString();
    // The old setting is saved only on the step from agreeing to differing units; saving it again
    // for a further curve would store the forced value instead.
    if (!AllUnitsEqual() && !m_autoscaleForced) {
        m_autoscaleBefore = m_def.YAutoscale();
        m_autoscaleForced = true;
        SetAutoscale(true);
    }
    Redraw();
    return added;
}

void CMyPlotControl::RemoveCurve(GrCurve* curve)
{
    const int position = CurvePosition(curve);
    if (position < 0)
        return;
    // Both lists lose the same index, which keeps each remaining curve paired with its own unit.
    m_curves.erase(m_curves.begin() + position);
    m_units.erase(m_units.begin() + position);
    GetDrawable()->DeleteGrob(curve);
    renumberCurves();
    if (!m_units.empty() && AllUnitsEqual())
        GetDrawable()->yAxisTitle = m_units.front();
    // An emptied plot also counts as agreeing, so removing the last curve ends the forcing and
    // restores the saved setting.
    if (AllUnitsEqual() && m_autoscaleForced) {
        m_autoscaleForced = false;
        SetAutoscale(m_autoscaleBefore);
    }
    Redraw();
}

int CMyPlotControl::CurvePosition(const GrCurve* curve) const
{
    const auto it = std::find(m_curves.begin(), m_curves.end(), curve);
    return it == m_curves.end() ? -1 : int(it - m_curves.begin());
}

void CMyPlotControl::renumberCurves()
{
    for (std::size_t i = 0; i < m_curves.size(); ++i)
        m_curves[i]->SetPen(DrawDef2D::PoolPen(int(i) % kPaneCurvePens));
}

bool CMyPlotControl::AllUnitsEqual() const
{
    // On an empty list all_of returns true without calling the lambda, so front() is not reached.
    return std::all_of(m_units.begin(), m_units.end(),
                       [this](const CString& u) { return u == m_units.front(); });
}

bool CMyPlotControl::IsZoomed() const
{
    return GetDrawable()->IsZoomed();
}

WorldRect CMyPlotControl::spectrumRange() const
{
    const PlotInfo* trace = GetSingleTrace();
    if (trace == nullptr || trace->channel.kind != PlotInfo::kSpectral || !trace->IsSpectrum())
        return WorldRect{0, 0, 0, 0};
    // The extent starts inside out, with left and bottom at plus infinity and right and top at
    // minus infinity, so that it holds no range of its own.
    WorldRect extent{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    if (!trace->curve->GetMinMax(&m_def, extent) || extent.Height() >= kMinSpectrumSpan)
        return WorldRect{0, 0, 0, 0};
    // Values from 0.001 to 0.003 span 0.002, which is below 0.005, so the plot shows -0.0015 to
    // 0.0055. A perfectly flat spectrum gets a height of about 0.005.
    return WorldRect{extent.left, extent.top + kSpectrumMargin, extent.right,
                     extent.bottom - kSpectrumMargin};
}

void CMyPlotControl::RecalcKeepingZoom()
{
    PlotDrawable2D& drawable = *GetDrawable();
    // The ranges and the zoom state are read before the scaling rectangle is changed, so that a
    // zoomed plot can be given back exactly what it showed.
    const WorldRect zoomed = drawable.GetWorld();
    const bool wasZoomed = drawable.IsZoomed();
    // A nearly flat spectrum is shown over a least span, not magnified into noise.
    drawable.SetScalingRect(wasZoomed ? WorldRect{0, 0, 0, 0} : spectrumRange());
    if (wasZoomed)
        drawable.SetWorld(zoomed);
    m_recalcNeeded = false;
    Redraw();
}

PlotInfo* CMyPlotControl::GetSingleTrace() const
{
    return m_curves.size() == 1 && m_view != nullptr ? m_view->Traces().FindByCurve(m_curves.front())
                                                     : nullptr;
}

void CMyPlotControl::ApplyProperties(const DrawDef2D& def)
{
    SetDefinition(def);
    m_recalcNeeded = true;
    RecalcKeepingZoom();
}

void CMyPlotControl::OpenProperties()
{
    // The sheet edits a copy, so cancelling drops whatever was not applied. The view pointer is
    // copied too, because the last call cannot rely on this pane's members.
    DrawDef2D copy = m_def;
    CDrummelinView* view = m_view;
    {
        // The view holds a pointer to this local sheet only while DoModal runs; it is cleared
        // before the block destroys the sheet.
        CMyPlotPropSheet sheet(this, copy);
        if (view != nullptr)
            view->m_propSheet = &sheet;
        const auto answer = sheet.DoModal();
        if (view != nullptr)
            view->m_propSheet = nullptr;
        if (answer == IDOK)
            ApplyProperties(copy);
    }
    // A channel-set change that waited for the sheet may end this pane: nothing of it is used after.
    if (view != nullptr)
        view->OnPlotPropertiesClosed();
}

void CMyPlotControl::OnRButtonUp(UINT, CPoint point)
{
    if (m_view == nullptr)
        return;
    const CDrummelinDoc* doc = m_view->GetRunDocument();
    const bool connected = doc != nullptr && doc->chromSys;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kPropertiesCommand, Resources::string(IDS_LIVEPLOT_PROPERTIES_MENU));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kHidePlotCommand, Resources::string(IDS_LIVEPLOT_HIDE_PLOT));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | (connected ? MF_ENABLED : MF_GRAYED), kReviewAcquiredCommand,
                    Resources::string(IDS_LIVEPLOT_REVIEW_ACQUIRED));
    menu.AppendMenu(MF_STRING, kCustomizeChannelsCommand, Resources::string(IDS_LIVEPLOT_CUSTOMIZE_MENU));
    ClientToScreen(&point);
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command; a dismissed
    // menu gives 0, which matches no branch.
    const UINT chosen =
        UINT(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, point.x, point.y, this));
    if (chosen == kPropertiesCommand) {
        OpenProperties();
    } else if (chosen == kHidePlotCommand) {
        m_view->HidePlot(this);
    } else if (chosen == kCustomizeChannelsCommand) {
        m_view->SendMessage(WM_COMMAND, kCustomizeChannelsCommand, 0);
    } else if (chosen == kReviewAcquiredCommand) {
        if (CExpressDlgBar* bar = CExpressDlgBar::OfActiveWindow())
            bar->SendMessage(WM_COMMAND, kBarReviewCommand, 0);
    }
}
