/*
 * Stacks plot panes in a one-column splitter that is created with the first pane. AddControl only
 * creates and lists a pane; the next Layout gives it the id of its row, matches the row count to
 * the list and sizes the rows. After Remove, too, the rows catch up at the next Layout.
 */
#include "PlotControls.h"

#include "CDrummelinView.h"
#include "CMyPlotControl.h"

#include <algorithm>

namespace {

constexpr UINT kPlotPaneId = 105;

} // namespace

int PlotSplitter::GetRowHeight(int height, int count) const
{
    // With a height of 400, borders of 2, gaps of 6 and 3 rows: (400 - 4 - 12) / 3 = 128. The
    // count must not be 0; Layout returns before that.
    return (height - 2 * m_cyBorder - (count - 1) * m_cySplitterGap) / count;
}

void PlotSplitter::SetRowCount(int count)
{
    // The panes hold the ids of the first `count` rows by now: the rows past them are empty.
    while (GetRowCount() < count)
        InsertRow(GetRowCount());
    while (GetRowCount() > std::max(count, 1))
        DeleteRow(GetRowCount() - 1);
    m_fixed = count < 2;
}

int PlotSplitter::HitTest(CPoint pt) const
{
    return m_fixed ? noHit : CSplitterWnd::HitTest(pt);
}

CMyPlotControl* PlotControls::AddControl()
{
    if (m_splitter.m_hWnd == nullptr) {
        if (!m_splitter.CreateStatic(m_view, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
            return nullptr;
    }
    auto* control = new CMyPlotControl(m_view);
    CRect area;
    m_splitter.GetClientRect(&area);
    if (!control->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, area, &m_splitter, kPlotPaneId)) {
        if (control->m_hWnd == nullptr)
            delete control;
        return nullptr;
    }
    m_controls.push_back(control);
    return control;
}

void PlotControls::Remove(const CMyPlotControl* control)
{
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), control), m_controls.end());
}

void PlotControls::Layout(int width, int height, bool force)
{
    if (m_splitter.m_hWnd == nullptr)
        return;
    const int count = size();
    if (count == 0) {
        m_splitter.ShowWindow(SW_HIDE);
        return;
    }
    m_splitter.ShowWindow(SW_SHOW);
    for (int i = 0; i < count; ++i) {
        CMyPlotControl* control = m_controls[std::size_t(i)];
        if (control->m_hWnd == nullptr)
            break;
        // The splitter finds a row's pane by its window id, so the ids are dealt out before the
        // row count changes. After a removal, each pane below takes the id of the row above it.
        if (control->GetDlgCtrlID() != m_splitter.IdFromRowCol(i, 0)) {
            control->SetDlgCtrlID(m_splitter.IdFromRowCol(i, 0));
            control->ShowWindow(SW_SHOW);
            force = true;
        }
    }
    if (count != m_splitter.GetRowCount() || m_splitter.IsFixed() != (count < 2)) {
        m_splitter.SetRowCount(count);
        force = true;
    }
    if (force) {
        const int rowHeight = m_splitter.GetRowHeight(height, count);
        // An area smaller than its borders and gaps can give a negative height; the full height
        // stands in for it.
        for (int i = 0; i < count; ++i)
            m_splitter.SetRowInfo(i, rowHeight < 0 ? height : rowHeight, 0);
    }
    m_splitter.MoveWindow(0, 0, width, height);
    m_splitter.RecalcLayout();
}

void PlotControls::RecalcLayout(bool force)
{
    if (m_view->m_hWnd == nullptr)
        return;
    CRect client;
    m_view->GetClientRect(&client);
    Layout(client.Width(), client.Height(), force);
}
