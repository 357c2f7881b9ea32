// Win32 asks a window which part of its frame lies under the mouse (WM_NCHITTEST) before the frame moves
// or sizes it. A Qt MDI sub-window moves and sizes itself; this filter asks the frame first and drops
// the press when the answer refuses (HTBORDER, HTNOWHERE), so a frame that answers so stays put.
#pragma once

#include <framework/ui/windows/WinTypes.h>

class CWnd;
class QMdiSubWindow;
class QPoint;

namespace kw::ui {

// The part of the sub-window under the global point, as Win32 names it (HTCLIENT, HTCAPTION, HTLEFT…).
LRESULT FrameHitTest(const QMdiSubWindow& sub, const QPoint& global);
// Makes presses on the sub-window's frame ask `frame` (WM_NCHITTEST) first.
void InstallFrameHitTest(CWnd& frame, QMdiSubWindow& sub);

} // namespace kw::ui
