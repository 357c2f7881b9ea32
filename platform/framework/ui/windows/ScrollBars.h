// Scroll bars as Win32 has them: a window's own bars (WS_HSCROLL, WS_VSCROLL) at its right and bottom
// edges, outside its client area, and the scroll bar control (CScrollBar). A bar never moves itself: it
// reports the person's click, drag or key as WM_HSCROLL or WM_VSCROLL (to the window for its own bars,
// to the parent for a control, whose handle is the message's lParam) and the program sets the position.
#pragma once

#include <framework/ui/windows/WinTypes.h>

// Scroll codes of WM_HSCROLL and WM_VSCROLL (LOWORD of wParam; HIWORD carries the thumb position)
inline constexpr UINT SB_LINEUP = 0;
inline constexpr UINT SB_LINELEFT = 0;
inline constexpr UINT SB_LINEDOWN = 1;
inline constexpr UINT SB_LINERIGHT = 1;
inline constexpr UINT SB_PAGEUP = 2;
inline constexpr UINT SB_PAGELEFT = 2;
inline constexpr UINT SB_PAGEDOWN = 3;
inline constexpr UINT SB_PAGERIGHT = 3;
inline constexpr UINT SB_THUMBPOSITION = 4;
inline constexpr UINT SB_THUMBTRACK = 5;
inline constexpr UINT SB_TOP = 6;
inline constexpr UINT SB_LEFT = 6;
inline constexpr UINT SB_BOTTOM = 7;
inline constexpr UINT SB_RIGHT = 7;
inline constexpr UINT SB_ENDSCROLL = 8;

// Which bar (nBar)
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2; // the scroll bar control the handle names
inline constexpr int SB_BOTH = 3;

// The control's orientation style
inline constexpr DWORD SBS_HORZ = 0x0000;
inline constexpr DWORD SBS_VERT = 0x0001;

// SCROLLINFO's fMask
inline constexpr UINT SIF_RANGE = 0x0001;
inline constexpr UINT SIF_PAGE = 0x0002;
inline constexpr UINT SIF_POS = 0x0004;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x0008; // a bar no longer needed is disabled, not hidden
inline constexpr UINT SIF_TRACKPOS = 0x0010;
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// EnableScrollBar's arrows
inline constexpr UINT ESB_ENABLE_BOTH = 0x0000;
inline constexpr UINT ESB_DISABLE_BOTH = 0x0003;

struct SCROLLINFO
{
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0; // where the thumb is while the person drags it
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// The position after the change.
int SetScrollInfo(HWND hWnd, int nBar, LPCSCROLLINFO lpsi, BOOL bRedraw = TRUE);
BOOL GetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO lpsi);
// The previous position.
int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw = TRUE);
int GetScrollPos(HWND hWnd, int nBar);
BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
BOOL GetScrollRange(HWND hWnd, int nBar, int* lpMinPos, int* lpMaxPos);
BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow = TRUE);
BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows = ESB_ENABLE_BOTH);

namespace kw::ui {

// The width of a vertical bar and the height of a horizontal one.
int scrollBarExtent();
// The client size without the window's shown bars, from the size of the widget that holds them.
void subtractScrollBars(HWND hWnd, int& cx, int& cy);
// Places the window's bars along the edges of its client widget.
void layoutScrollBars(HWND hWnd);

} // namespace kw::ui
