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
    enum class Direction
    {
        Vertical,
        Horizontal
    };

    ~PlotMarkerBox() override;

    // Brings the marker forward as the selected one.
    virtual void Select() = 0;
    // The drag as the mouse handlers run it: `pressInBox` where the button went down in the box, `centre`
    // where the box's centre would go along its direction (client coordinates of the plot view).
    virtual void BeginDrag(CPoint pressInBox);
    virtual void DragTo(int centre) = 0;
    virtual void EndDrag() = 0;

    int BoxWidth() const { return m_width; }
    int BoxHeight() const { return m_height; }

protected:
    PlotMarkerBox(Direction direction, int width, int height, UINT menuId);

    // Makes the box as a child of `plot`, hidden until placed unless `visible`.
    BOOL CreateBox(PlotView2D* plot, bool visible);
    // Sizes the made box to hold `widest`, the longest text it shows, in its own font with a margin of
    // three pixels all round.
    void FitText(const CString& widest);

    // Input is refused while the marker's data may not change.
    virtual bool RefusesInput() const = 0;
    virtual CString BoxText() const = 0;
    // Whether the menu may open, asked before the marker takes the focus; a refusal leaves all as it was.
    virtual bool MenuAllowed() { return true; }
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
