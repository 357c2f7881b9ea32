// A nested loop that follows the mouse, as Win32's tracking code does (a rectangle tracker, a bar being
// dragged): the window captures the mouse, and every keyboard and mouse message reaches `step` before any
// window or PreTranslateMessage, until `step` says the tracking is done or the capture is lost. Other
// events (painting, timers, posted messages, automation) are served meanwhile.
#pragma once

#include <framework/ui/windows/WinTypes.h>
#include <functional>

class CWnd;
struct MSG;

namespace kw::ui {

enum class TrackStep
{
    Pass,  // not the tracker's: the message goes on as usual
    Taken, // the tracker used it
    Done,  // the tracker used it and the tracking ends
};

// False when the tracking ended by losing the capture (another window took it, or pWnd went).
bool RunTrackingLoop(CWnd& wnd, const std::function<TrackStep(const MSG& msg)>& step);

} // namespace kw::ui
