// A bar dragged with the mouse, as Win32's docking code drags it: a frame outline follows the pointer
// from the press until the button comes up. Let go within the band along a side of the frame that both
// the frame and the bar take, the bar docks on that side (in the row under the pointer, or a new one);
// elsewhere, or with Ctrl held, it floats there. Escape or the right button leaves the bar where it was;
// a press let go without moving does too, and is a click: the window pressed on gets its button-up.
#pragma once

#include <framework/ui/drawing/Geometry.h>

class CControlBar;
class CWnd;

namespace kw::ui {

// `pressed` is the press on the screen; `held` is the window pressed on (the bar, or its floating
// frame's caption), which holds the mouse while the bar is dragged.
void DragBar(CControlBar& bar, CPoint pressed, CWnd& held);

} // namespace kw::ui
