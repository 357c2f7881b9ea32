// The box of a marker on a plot: a small child window of the plot view that shows the marker's value, is
// dragged along one direction of the plot, and opens the marker's menu. The marker itself says what the
// value is, where the box goes and what a move does; the box runs the mouse and paints the text.
#pragma once

#include <framework/ui/windows/CWnd.h>

class PlotView2D;

class PlotMarkerBox : public CWnd
{
    DECLARE_DYNAMIC(PlotMarkerBox)
public:
    // The direction the box follows the mouse in: up and down beside the plot (a value on the y axis) or
    // across above it (a time).
    enum class Direction { Vertical, Horizontal };

    ~PlotMarkerBox() override;

    // Brings the marker forward as the selected one.
    virtual void Select() = 0;
    // The drag as the mouse handlers run it: `pressInBox` where the button went down in the box, `centre`
    // where the box's centre would go along its direction (client coordinates of the plot view).
    virtual void BeginDrag(CPoint pressInBox);
    virtual void DragTo(int centre) = 0;
    virtual void EndDrag() = 0;

protected:
    PlotMarkerBox(Direction direction, int width, int height, UINT menuId);

    // Makes the box as a child of `plot`, hidden until placed unless `visible`.
    BOOL CreateBox(PlotView2D* plot, bool visible);

    // Input is refused while the marker's data may not change.
    virtual bool RefusesInput() const = 0;
    virtual CString BoxText() const = 0;
    // Just before the menu opens, after the marker was selected.
    virtual void OnMenuOpening() {}

    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);

    PlotView2D* m_plot = nullptr;
    bool m_dragging = false;
    DECLARE_MESSAGE_MAP()

private:
    Direction m_direction;
    int m_width;
    int m_height;
    UINT m_menuId;
    CPoint m_press;
};
