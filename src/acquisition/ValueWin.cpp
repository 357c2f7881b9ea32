/*
 * Measures, places and paints a panel of captioned readings. SetRows works out the column widths
 * from the rows and resizes the window; OnPaint and ValueLeft rely on the widths it stored, so the
 * layout changes only there. SetRows measures the caption too, so m_caption must be set before it
 * is called.
 */
#include "ValueWin.h"

#include <algorithm>
#include <framework/ui/drawing/SysColors.h>
#include <framework/ui/windows/CPaintDC.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>

IMPLEMENT_DYNAMIC(ValueWin, CWnd)

BEGIN_MESSAGE_MAP(ValueWin, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// The rule under the caption and the gap below it.
constexpr int kRuleGap = 3;

} // namespace

void ValueWin::Register()
{
    AfxRegisterControlClass(kClassName, [] {
        auto* panel = new ValueWin;
        // A panel made from a template has no C++ owner, so it deletes itself; one constructed
        // elsewhere stays its creator's.
        panel->m_selfDeleting = true;
        return panel;
    });
}

ValueWin* ValueWin::InDialog(const CWnd& dialog, int id)
{
    return dynamic_cast<ValueWin*>(dialog.GetDlgItem(id));
}

void ValueWin::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    // Deletion comes last, as no member may be touched after it.
    if (m_selfDeleting)
        delete this;
}

void ValueWin::SetRows(const NamedValues& rows)
{
    m_rows = rows;
    CClientDC dc(this);
    const CSize caption = dc.GetTextExtent(m_caption);
    int height = caption.cy;
    m_labelWidth = 0;
    for (const NamedValue& row : m_rows) {
        const CSize label = dc.GetTextExtent(row.label);
        m_labelWidth = std::max(m_labelWidth, static_cast<int>(label.cx));
        height = label.cy;
    }
    m_spaceWidth = dc.GetTextExtent(" ").cx;
    const int digitWidth = dc.GetTextExtent("0").cx;
    m_integerDigits = 0;
    int decimals = 0;
    for (const NamedValue& row : m_rows) {
        // The two maxima may come from different rows: 4 integer digits in one and 3 decimals in
        // another make a column of 7 digits and a point.
        m_integerDigits = std::max(m_integerDigits, row.IntegerDigits());
        decimals = std::max(decimals, row.def.decimals);
    }
    const int pointWidth = decimals > 0 ? static_cast<int>(dc.GetTextExtent(".").cx) : 0;
    m_valueWidth = pointWidth + (m_integerDigits + decimals) * digitWidth;
    // A long caption widens the labels, so the values stay against the right edge.
    if (m_spaceWidth + m_valueWidth + m_labelWidth < caption.cx)
        m_labelWidth = caption.cx - m_spaceWidth - m_valueWidth;
    // Unset rows keep their share of the height, so the panel does not jump as readings come and go.
    CRect place;
    // GetWindowRect answers in screen coordinates, while MoveWindow places a child in its parent's
    // client area.
    GetWindowRect(&place);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&place);
    MoveWindow(place.left, place.top, m_spaceWidth + m_valueWidth + m_labelWidth,
               height * (static_cast<int>(m_rows.size()) + 1) + kRuleGap, FALSE);
    Invalidate(TRUE);
}

int ValueWin::ValueLeft(const NamedValue& row, int digitWidth) const
{
    // With 4 integer digits the most, a row of 2 starts 2 digit widths further right, plus one for
    // each character its text falls short of its declared width.
    return m_labelWidth + m_spaceWidth + (m_integerDigits - row.IntegerDigits()) * digitWidth +
           (row.def.width - row.Text().GetLength()) * digitWidth;
}

void ValueWin::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    dc.FillSolidRect(&client, face);
    dc.SetBkColor(face);

    CRect rect = client;
    // DrawText returns the height it used: a caption 13 high puts the rule at 14 and the rows from
    // 16.
    rect.top += dc.DrawText(m_caption, &rect, DT_NOPREFIX | DT_WORDBREAK);
    dc.MoveTo(client.left, rect.top + 1);
    dc.LineTo(client.right, rect.top + 1);
    rect.top += kRuleGap;

    const int rowsTop = rect.top;
    CRect labels(client.left, rowsTop, client.left + m_labelWidth, client.bottom);
    for (const NamedValue& row : m_rows)
        if (row.IsSet())
            labels.top += dc.DrawText(row.label, &labels, DT_NOPREFIX | DT_WORDBREAK);

    const int digitWidth = dc.GetTextExtent("0").cx;
    int top = rowsTop;
    // This loop must skip the same rows as the label loop, or values and labels would no longer be
    // level.
    for (const NamedValue& row : m_rows) {
        if (!row.IsSet())
            continue;
        CRect value(client.left + ValueLeft(row, digitWidth), top, client.right, client.bottom);
        top += dc.DrawText(row.Text(), &value, DT_NOPREFIX | DT_WORDBREAK);
    }
}
