#include "PlotAxis.h"

#include "MDC.h"

#include <cmath>
#include <framework/ui/drawing/CDC.h>

double PlotAxis::NiceStep(double range, int maxTicks)
{
    if (!(range > 0.0) || !std::isfinite(range) || maxTicks < 1) {
        return 1.0;
    }
    const double rough = range / maxTicks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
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
    for (double k = std::ceil((low - eps) / step); k * step <= high + eps; k += 1.0) {
        const double v = k * step;
        ticks.push_back(std::abs(v) < eps ? 0.0 : v);
    }
    return ticks;
}

CString PlotAxis::Label(double value, double step, int format)
{
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    CString text;
    if (format == FormatIntensity && value != 0.0 && (std::abs(value) >= 1.0e6 || std::abs(step) < 1.0e-4)) {
        text.Format("%.*e", std::max(0, decimals - static_cast<int>(std::floor(std::log10(std::abs(value))))), value);
        return text;
    }
    text.Format("%.*f", std::min(decimals, 9), value);
    return text;
}

namespace
{
constexpr int kTickLength = 4;

// Roughly one tick per 80 logical units on x and per 40 on y keeps labels apart at any size.
int maxTicksFor(int length, int spacing)
{
    return std::max(2, length / spacing);
}
} // namespace

void PlotAxis::DrawX(MDC& mdc, int format, const CString& title)
{
    CDC* dc = mdc.GetDC();
    const CRect& area = mdc.GetPlotArea();
    const WorldRect& w = mdc.GetWorld();
    const int spacing = std::max(40, dc->GetTextExtent("00000.00").cx + 16);
    const double step = NiceStep(w.Width(), maxTicksFor(area.Width(), spacing));
    dc->SetBkMode(TRANSPARENT);
    dc->MoveTo(area.left, area.bottom - 1);
    dc->LineTo(area.right, area.bottom - 1);
    const int textHeight = dc->GetTextExtent("0").cy;
    for (const double t : Ticks(w.left, w.right, maxTicksFor(area.Width(), spacing))) {
        const int x = mdc.XToLogical(t);
        dc->MoveTo(x, area.bottom - 1);
        dc->LineTo(x, area.bottom - 1 + kTickLength);
        const CString label = Label(t, step, format);
        CRect rect(x - 100, area.bottom + kTickLength, x + 100, area.bottom + kTickLength + textHeight);
        dc->DrawText(label, &rect, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    }
    if (!title.IsEmpty()) {
        CRect rect(area.left, area.bottom + kTickLength + textHeight, area.right,
                   area.bottom + kTickLength + 2 * textHeight);
        dc->DrawText(title, &rect, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    }
}

int PlotAxis::YLabelWidth(MDC& mdc, int format)
{
    CDC* dc = mdc.GetDC();
    const CRect& area = mdc.GetPlotArea();
    const WorldRect& w = mdc.GetWorld();
    const int maxTicks = maxTicksFor(area.Height(), std::max(20, 2 * dc->GetTextExtent("0").cy));
    const double step = NiceStep(w.Height(), maxTicks);
    int width = 0;
    for (const double t : Ticks(w.bottom, w.top, maxTicks)) {
        width = std::max(width, dc->GetTextExtent(Label(t, step, format)).cx);
    }
    return width + kTickLength + 4;
}

void PlotAxis::DrawY(MDC& mdc, int format, const CString& title)
{
    CDC* dc = mdc.GetDC();
    const CRect& area = mdc.GetPlotArea();
    const WorldRect& w = mdc.GetWorld();
    const int textHeight = dc->GetTextExtent("0").cy;
    const int maxTicks = maxTicksFor(area.Height(), std::max(20, 2 * textHeight));
    const double step = NiceStep(w.Height(), maxTicks);
    dc->SetBkMode(TRANSPARENT);
    dc->MoveTo(area.left, area.top);
    dc->LineTo(area.left, area.bottom);
    for (const double t : Ticks(w.bottom, w.top, maxTicks)) {
        const int y = mdc.YToLogical(t);
        dc->MoveTo(area.left - kTickLength, y);
        dc->LineTo(area.left, y);
        CRect rect(area.left - 400, y - textHeight / 2, area.left - kTickLength - 2, y + textHeight / 2 + 1);
        dc->DrawText(Label(t, step, format), &rect, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
    }
    if (!title.IsEmpty()) {
        CRect rect(area.left, area.top - textHeight - 2, area.right, area.top);
        dc->DrawText(title, &rect, DT_SINGLELINE | DT_NOCLIP);
    }
}
