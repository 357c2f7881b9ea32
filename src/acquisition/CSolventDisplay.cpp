/*
 * Charts one solvent estimate as horizontal bars and lets the user switch to another through a
 * list. ShowRequired stores the estimate, derives the scale and the layout, and creates the list
 * when it is first needed; painting then works only from that stored state. A choice in the list
 * fetches the matching estimate from the parent bar and goes through ShowRequired again. The axis
 * is painted before the bars because it determines where they start.
 */
#include "CSolventDisplay.h"

#include "CSolventRemainDlgBar.h"

#include <algorithm>
#include <cmath>
#include <framework/ui/drawing/CPen.h>
#include <framework/ui/drawing/SysColors.h>
#include <framework/ui/windows/CPaintDC.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>

IMPLEMENT_DYNAMIC(CSolventDisplay, CWnd)

BEGIN_MESSAGE_MAP(CSolventDisplay, CWnd)
ON_WM_PAINT()
ON_CBN_SELCHANGE(CSolventDisplay::kComboId, &CSolventDisplay::OnEstimateChosen)
END_MESSAGE_MAP()

namespace {

// The chart leaves room on its left for the list and the bars' texts.
constexpr int kChartLeft = 160;
constexpr int kChartRightMargin = 18;
constexpr int kComboLeft = 5;
constexpr int kComboRight = 140;
constexpr int kComboHeight = 28;
constexpr int kComboDropDown = 100;
constexpr COLORREF kBarColour = RGB(255, 0, 0);

} // namespace

void CSolventDisplay::Register()
{
    AfxRegisterControlClass(kClassName, [] {
        auto* display = new CSolventDisplay;
        // Only displays made through the control class delete themselves in PostNcDestroy; any
        // other display stays with whoever created it.
        display->m_selfDeleting = true;
        return display;
    });
}

void CSolventDisplay::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    if (m_selfDeleting)
        delete this;
}

void CSolventDisplay::layout()
{
    CRect client;
    GetClientRect(&client);
    const int bottom = client.bottom - 1;
    m_frame = CRect(client.left, client.top, client.right, bottom);
    m_chart = CRect(client.left + kChartLeft, client.top + 2, client.right - kChartRightMargin, bottom);
    // A combo box's height includes its dropped list, so the rectangle runs past the client area.
    // With a client 100 high, bottom is 99 and the rectangle goes from 71 to 199.
    m_comboRect = CRect(client.left + kComboLeft, bottom - kComboHeight, client.left + kComboRight,
                        bottom + kComboDropDown);
}

void CSolventDisplay::ShowRequired(const SolventRequired& estimate)
{
    m_shown = estimate;
    m_scale = SolventScale::ForHighest(m_shown.GetHighestSolventAmount());
    layout();
    if (!m_combo) {
        m_combo = std::make_unique<CComboBox>();
        m_combo->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_DROPDOWNLIST, m_comboRect, this,
                        kComboId);
        // The texts are added in array order to an unsorted list, so a list index is also the
        // index into kEstimateIds that ChosenEstimate uses.
        for (UINT id : kEstimateIds)
            m_combo->AddString(Resources::string(kw::res::StringId(id)));
    }
    if (!IsWindowVisible()) {
        ShowWindow(SW_SHOW);
        m_combo->SetCurSel(0);
    }
}

UINT CSolventDisplay::ChosenEstimate() const
{
    const int chosen = m_combo ? m_combo->GetCurSel() : -1;
    return chosen >= 0 && chosen < int(std::size(kEstimateIds)) ? kEstimateIds[chosen] : 0;
}

void CSolventDisplay::OnEstimateChosen()
{
    auto* bar = dynamic_cast<CSolventRemainDlgBar*>(GetParent());
    // Under a parent of another class there is nothing to ask, so an empty estimate is charted.
    ShowRequired(bar != nullptr ? bar->Estimate(ChosenEstimate()) : SolventRequired());
    Invalidate();
}

void CSolventDisplay::OnPaint()
{
    CPaintDC dc(this);
    dc.FillSolidRect(&m_frame, GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(&m_frame, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    if (!m_scale.IsSet())
        return;
    dc.SetBkMode(TRANSPARENT);
    int baseLine = 0;
    paintScale(dc, baseLine);
    paintBars(dc, baseLine);
}

// The axis along the chart's foot: major ticks with their values, minor ticks between them.
void CSolventDisplay::paintScale(CDC& dc, int& baseLine) const
{
    const double span = m_scale.maximum - m_scale.minimum;
    const double unitsPerPixel = span / std::max(1, m_chart.Width());
    const int tick = m_chart.Height() * 10 / 100;
    const int labelHeight = dc.GetTextExtent("0").cy;
    // Below the axis: the ticks, a row of values, then the caption, which ends above the frame's foot.
    const int captionTop = m_chart.bottom - labelHeight - 1;
    // Positions are worked out upwards from the foot. With a chart bottom of 99, a height of 97
    // and labels 13 high, the tick is 9, the caption starts at 85 and the axis lies at 62, which
    // puts the lowest bar at 56.
    const int y = captionTop - tick - labelHeight - 1;
    for (int i = 0; i <= m_scale.majors; ++i) {
        const double value = span * i / m_scale.majors;
        // Adding 0.5 rounds to the nearest pixel: a span of 10 over 200 pixels is 0.05 per pixel,
        // so the value 5 lands 100 pixels from the left.
        const int x = m_chart.left + int(value / unitsPerPixel + 0.5);
        CString label;
        label.Format("%.*f", m_scale.decimals, value / m_scale.labelDivisor);
        dc.MoveTo(x, y);
        dc.LineTo(x, y + tick - 1);
        // Centred under its tick, but the last value stays inside the frame.
        const int width = dc.GetTextExtent(label).cx;
        dc.TextOut(std::min(x - width / 2, m_frame.right - 3 - width), y + tick, label);
    }
    const CString caption = Resources::string(IDS_SOLVENT_AXIS);
    dc.TextOut(m_chart.left + m_chart.Width() / 2 - dc.GetTextExtent(caption).cx / 2, captionTop, caption);
    dc.MoveTo(m_chart.left, y);
    dc.LineTo(m_chart.right + 7, y);
    dc.MoveTo(m_chart.left, y);
    dc.LineTo(m_chart.left, m_chart.top + 2);
    const int minors = m_scale.majors * m_scale.minors;
    for (int i = 0; i <= minors; ++i) {
        const int x = m_chart.left + int(span * i / minors / unitsPerPixel + 0.5);
        dc.MoveTo(x, y);
        dc.LineTo(x, y + m_chart.Height() * 8 / 100 - 3);
    }
    baseLine = y - 6;
}

// One bar per reservoir that gives solvent, the last reservoir of each line lowest.
void CSolventDisplay::paintBars(CDC& dc, int baseLine) const
{
    const double unitsPerPixel = (m_scale.maximum - m_scale.minimum) / std::max(1, m_chart.Width());
    CPen red(PS_SOLID, 1, kBarColour);
    CPen* old = dc.SelectObject(&red);
    for (const SolventLine& line : m_shown) {
        // Testing before the decrement lets the unsigned index run down to 0 without wrapping
        // round.
        for (std::size_t r = line.amounts.size(); r-- > 0;) {
            // An amount without a matching reservoir name is passed over, which also keeps the
            // name lookup below in range.
            if (line.amounts[r] == 0.0 || r >= line.reservoirs.size())
                continue;
            const int length = int(line.amounts[r] / unitsPerPixel + 0.5);
            // Three one-pixel lines, stacked upwards from the base line, make the bar; an amount
            // that rounds to length 0 still gets its text.
            for (int dy = 0; dy < 3; ++dy) {
                dc.MoveTo(m_chart.left + 1, baseLine - dy);
                dc.LineTo(m_chart.left + 1 + length, baseLine - dy);
            }
            CString text;
            text.Format("%s %s", static_cast<const char*>(line.name),
                        static_cast<const char*>(line.reservoirs[r]));
            dc.TextOut(m_frame.left + 5, baseLine - 6, text);
            baseLine -= dc.GetTextExtent(text).cy;
        }
    }
    // The old pen goes back before the local red pen is destroyed, so the device context never
    // holds a deleted pen.
    dc.SelectObject(old);
}
