// The panes of the run-samples plot view: one plot per row of a splitter, all rows of equal height. The
// bar between rows can be dragged only while there are two plots or more.
#pragma once

#include <framework/ui/windows/CSplitterWnd.h>
#include <vector>

class CDrummelinView;
class CMyPlotControl;

class PlotSplitter : public CSplitterWnd
{
public:
    // Row heights of `count` rows sharing `height` (borders and gaps taken off).
    int GetRowHeight(int height, int count) const;
    // Adds or removes rows at the bottom to have `count` (at least one); one row cannot be resized.
    void SetRowCount(int count);
    bool IsFixed() const { return m_fixed; }
    int HitTest(CPoint pt) const override;

private:
    bool m_fixed = true;
};

class PlotControls
{
public:
    explicit PlotControls(CDrummelinView* view) : m_view(view) {}

    // A new pane at the bottom (the splitter is made with the first).
    CMyPlotControl* AddControl();
    // Forgets a pane whose window ended.
    void Remove(const CMyPlotControl* control);
    int size() const { return int(m_controls.size()); }
    CMyPlotControl* operator[](int index) const { return m_controls[std::size_t(index)]; }
    auto begin() const { return m_controls.begin(); }
    auto end() const { return m_controls.end(); }

    // Places the panes in a client area of width x height; `force` sizes every row again.
    void Layout(int width, int height, bool force);
    // Layout in the view's client area.
    void RecalcLayout(bool force);
    PlotSplitter* Splitter() { return m_splitter.m_hWnd != nullptr ? &m_splitter : nullptr; }

private:
    CDrummelinView* m_view;
    PlotSplitter m_splitter;
    std::vector<CMyPlotControl*> m_controls;
};
