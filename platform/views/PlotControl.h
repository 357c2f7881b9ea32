// A plot as a child control of a dialog, bar or splitter pane, with its own drawable and interactor.
// The live plots build on it. It tells its parent by WM_NOTIFY: the context menu was asked for, the
// data should be sent again (the visible range left the data), the visible range changed.
#pragma once

#include <framework/ui/windows/CWnd.h>
#include <memory>

class DrawDef2D;
class PlotDrawable2D;
class PlotInteractor2D;
class PlotTrackerView;

class PlotControl : public CWnd
{
    DECLARE_DYNAMIC(PlotControl)
public:
    enum Notification : UINT
    {
        NotifyContextMenu = 17,
        NotifyResend = 18,
        NotifyRangeChanged = 19
    };

    PlotControl();
    ~PlotControl() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    PlotDrawable2D* GetDrawable() const { return m_drawable.get(); }
    PlotInteractor2D* GetInteractor() const { return m_interactor.get(); }
    // A control's own drawable (live plots keep theirs); the control owns it.
    void SetDrawable(std::unique_ptr<PlotDrawable2D> drawable);
    void SetDrawDef(const DrawDef2D* def);
    // Redraws from the graphics (after data arrived).
    void Redraw();

    // Mouse: drag to zoom, click on the right for the parent's context menu.
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);

protected:
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Sends WM_NOTIFY with `code` to the parent.
    LRESULT Notify(UINT code);
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<PlotDrawable2D> m_drawable;
    std::unique_ptr<PlotInteractor2D> m_interactor;
    std::unique_ptr<PlotTrackerView> m_tracker;
};
