/*
 * Chooses round tick values for a range, writes their labels and draws both axes. NiceStep turns
 * the range and a tick limit into a step, Ticks lists the multiples of that step, and Label
 * derives its digits from it, so each drawing method must pass the same range and limit to
 * NiceStep and Ticks. YLabelWidth repeats the tick choice of DrawY to measure the labels, and the
 * two have to stay in step.
 */
#include "PlotAxis.h"

#include "MDC.h"
#include "PlotTextExtents.h"

#include <algorithm>
#include <cmath>
#include <framework/ui/drawing/CDC.h>

namespace {
constexpr int kMaxLabelDecimals = 9;
// Scientific labels name their tick to four significant digits at most: more is noise to a reader.
constexpr int kMaxMantissaDecimals = 3;
} // namespace

double PlotAxis::NiceStep(double range, int maxTicks)
{
    // The negated comparison also catches NaN; such ranges and empty ones get step 1.
    if (!(range > 0.0) || !std::isfinite(range) || maxTicks < 1) {
        return 1.0;
    }
    const double rough = range / maxTicks;
    // A range of 37 with 8 ticks gives rough 4.625 and power 1, so the step is 5. A range of 0.9
    // with 10 gives rough 0.09 and power 0.01, and the step is 0.1.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        // The small tolerance keeps a rough step that is already round from being pushed to the
        // next size by a rounding error.
        if (m * power >= rough * (1.0 - 1e-9)) {
            return m * power;
        }
    }
    return 10.0 * power;
}

std::vector<double> PlotAxis::Ticks(double low, double high, int maxTicks)
{
    std::vector<double> ticks;
    if (!(high > low)) {
        return ticks;
    }
    const double step = NiceStep(high - low, maxTicks);
    const double eps = step * 1e-9;
    // Each tick is k times the step and not a running sum, so errors do not add up; eps keeps
    // ticks that lie on the ends. The limit counts intervals: 0 to 10 with 5 gives step 2 and six
    // ticks.
    for (double k = std::ceil((low - eps) / step); k * step <= high + eps; k += 1.0) {
        const double v = k * step;
        // Puts a plain 0 in place of a tiny remainder or a negative zero, which would print with a
        // minus sign.
        ticks.push_back(std::abs(v) < eps ? 0.0 : v);
    }
    return ticks;
}

CString PlotAxis::Label(double value, double step, int format)
{
    // A step of 0.05 gives floor(-1.30) = -2 and so two decimals; a step of 20 gives none. The
    // 1e-9 keeps a power of ten from slipping to the next lower one. The step must be above zero.
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    CString text;
    if (format == FormatIntensity && value != 0.0 && (std::abs(value) >= 1.0e6 || std::abs(step) < 1.0e-4)) {
        // A range that collapsed to nothing (a flat trace) still gets labels of a readable length.
        // As many mantissa digits as the step needs: a step of 5e5 at 2.5e6 needs one.
        const int digits = static_cast<int>(std::floor(std::log10(std::abs(value)) + 1e-9)) -
                           static_cast<int>(std::floor(std::log10(step) + 1e-9));
        // A step of 1 at 3e6 would ask for six digits and is cut to three; a value smaller than
        // its step would give a negative count and gets none.
        text.Format("%.*e", std::clamp(digits, 0, kMaxMantissaDecimals), value);
        return text;
    }
    text.Format("%.*f", std::min(decimals, kMaxLabelDecimals), value);
    return text;
}

namespace {
constexpr int kTickLength = 4;

// Roughly one tick per 80 logical units on x and per 40 on y keeps labels apart at any size.
int maxTicksFor(int length, int spacing)
{
    // A length of 300 at spacing 80 gives 3; a very short axis still gets 2.
    return std::max(2, length / spacing);
}

// The axis line and its ticks as one set of two-point lines, drawn in one call.
class AxisLines
{
public:
    void Add(int x1, int y1, int x2, int y2)
    {
        m_points.push_back({x1, y1});
        m_points.push_back({x2, y2});
        // PolyPolyline splits the points by these counts, so each line must add exactly two points
        // and one count.
        m_counts.push_back(2);
    }
    void Draw(CDC* dc) const
    {
        if (!m_counts.empty()) {
            dc->PolyPolyline(m_points.data(), m_counts.data(), static_cast<int>(m_counts.size()));
        }
    }

private:
    std::vector<POINT> m_points;
    std::vector<DWORD> m_counts;
};
} // namespace

void PlotAxis::DrawX(MDC& mdc, int format, const CString& title, PlotTextExtents& extents)
{
    CDC* dc = mdc.GetDC();
    const CRect& area = mdc.GetPlotArea();
    const WorldRect& w = mdc.GetWorld();
    // A sample label 50 wide makes the spacing 66; one of 20 would give 36 and is raised to 40.
    const int spacing = std::max(40, extents.Of(dc, "00000.00").cx + 16);
    const int maxTicks = maxTicksFor(area.Width(), spacing);
    const double step = NiceStep(w.Width(), maxTicks);
    const int textHeight = extents.Of(dc, "0").cy;
    const std::vector<double> ticks = Ticks(w.left, w.right, maxTicks);
    AxisLines lines;
    // The bottom of the area is exclusive, so the axis lies on the last row inside it.
    lines.Add(area.left, area.bottom - 1, area.right, area.bottom - 1);
    for (const double t : ticks) {
        const int x = mdc.XToLogical(t);
        lines.Add(x, area.bottom - 1, x, area.bottom - 1 + kTickLength);
    }
    lines.Draw(dc);
    dc->SetBkMode(TRANSPARENT);
    for (const double t : ticks) {
        const int x = mdc.XToLogical(t);
        // The rectangle only centres the label on its tick; DT_NOCLIP lets a longer text run past
        // it.
        CRect rect(x - 100, area.bottom + kTickLength, x + 100, area.bottom + kTickLength + textHeight);
        dc->DrawText(Label(t, step, format), &rect, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    }
    if (!title.IsEmpty()) {
        CRect rect(area.left, area.bottom + kTickLength + textHeight, area.right,
                   area.bottom + kTickLength + 2 * textHeight);
        dc->DrawText(title, &rect, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    }
}

int PlotAxis::YLabelWidth(MDC& mdc, int format, PlotTextExtents& extents)
{
    CDC* dc = mdc.GetDC();
    const CRect& area = mdc.GetPlotArea();
    const WorldRect& w = mdc.GetWorld();
    // Must remain the same limit as in DrawY, or the width is measured on other labels than those
    // drawn.
    const int maxTicks = maxTicksFor(area.Height(), std::max(20, 2 * extents.Of(dc, "0").cy));
    const double step = NiceStep(w.Height(), maxTicks);
    int width = 0;
    for (const double t : Ticks(w.bottom, w.top, maxTicks)) {
        width = std::max(width, extents.Of(dc, Label(t, step, format)).cx);
    }
    // Labels 30 wide give 38: DrawY ends them 6 units left of the area, which leaves 2 spare.
    return width + kTickLength + 4;
}

void PlotAxis::DrawY(MDC& mdc, int format, const CString& title, PlotTextExtents& extents)
{
    CDC* dc = mdc.GetDC();
    const CRect& area = mdc.GetPlotArea();
    const WorldRect& w = mdc.GetWorld();
    const int textHeight = extents.Of(dc, "0").cy;
    const int maxTicks = maxTicksFor(area.Height(), std::max(20, 2 * textHeight));
    const double step = NiceStep(w.Height(), maxTicks);
    const std::vector<double> ticks = Ticks(w.bottom, w.top, maxTicks);
    AxisLines lines;
    lines.Add(area.left, area.top, area.left, area.bottom);
    for (const double t : ticks) {
        const int y = mdc.YToLogical(t);
        lines.Add(area.left - kTickLength, y, area.left, y);
    }
    lines.Draw(dc);
    dc->SetBkMode(TRANSPARENT);
    for (const double t : ticks) {
        const int y = mdc.YToLogical(t);
        // The extra 1 makes up for the halving: a text height of 15 spans y - 7 to y + 8.
        CRect rect(area.left - 400, y - textHeight / 2, area.left - kTickLength - 2, y + textHeight / 2 + 1);
        dc->DrawText(Label(t, step, format), &rect, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
    }
    if (!title.IsEmpty()) {
        // The title sits above the plot area, so the caller's layout needs a text height and 2
        // units free there.
        CRect rect(area.left, area.top - textHeight - 2, area.right, area.top);
        dc->DrawText(title, &rect, DT_SINGLELINE | DT_NOCLIP);
    }
}
