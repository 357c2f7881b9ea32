// The widget behind every scroll bar: Qt's bar, made to report instead of moving. Each click, drag or
// key the person makes becomes a WM_HSCROLL or WM_VSCROLL message with Win32's code; the position stays
// where the program last put it.
#pragma once

#include <QScrollBar>
#include <framework/ui/windows/ScrollBars.h>

class CWnd;

namespace kw::ui {

// Tells the window that its client area changed: WM_SIZE when its size differs (a bar came or went).
void clientAreaChanged(CWnd& wnd);
// Shows the bars that a new window's WS_HSCROLL and WS_VSCROLL ask for.
void showStyleScrollBars(CWnd& wnd);

class ScrollBarWidget : public QScrollBar
{
public:
    // Messages go to `target`; `control` is the lParam (the control's own handle, none for a
    // window's bars).
    ScrollBarWidget(Qt::Orientation orientation, QWidget* parent, HWND target, HWND control);

    void setControl(HWND control) { m_control = control; }
    // Applies the parts of the information its mask names; the position after the change.
    int setInfo(const SCROLLINFO& info);
    void info(SCROLLINFO& info) const;
    int position() const { return m_pos; }
    // Whether the range asks for a bar: there is more than a page.
    bool needed() const;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void onAction(int action);
    void send(UINT code, int pos);
    void endScroll();
    // Shows the program's position and range in Qt's bar.
    void apply();

    HWND m_target;
    HWND m_control;
    int m_min = 0;
    int m_max = 100;
    int m_page = 0;
    int m_pos = 0;
    int m_trackPos = 0;
    bool m_scrolled = false; // a scroll was reported since the button or key went down
    bool m_applying = false;
};

} // namespace kw::ui
