/*
 * Runs Qt's events in a nested loop behind an input hook until the step answers Done, the capture
 * is elsewhere or a quit is posted.
 */
#include "TrackingLoop.h"

#include "CWnd.h"
#include "InputTranslation.h"
#include "MessageQueue.h"

#include <QCoreApplication>
#include <framework/core/IncomingCallGate.h>

namespace kw::ui {

bool RunTrackingLoop(CWnd& wnd, const std::function<TrackStep(const MSG& msg)>& step)
{
    // Copied because wnd may be destroyed while events run; the loop and the cleanup compare this
    // handle and never touch wnd.
    const HWND h = wnd.m_hWnd;
    bool done = false;
    const InputHook outer = setInputHook([&](const MSG& msg) {
        // Input still arriving in the same processEvents call after Done goes on as usual.
        if (done) {
            return false;
        }
        const TrackStep taken = step(msg);
        done = taken == TrackStep::Done;
        return taken != TrackStep::Pass;
    });
    // A call served while a rectangle or a bar is being dragged would see it half moved.
    const IncomingCallGate::Hold tracking;
    wnd.SetCapture();
    MessageQueue& queue = MessageQueue::instance();
    while (!done && ::GetCapture() == h && !queue.quitPosted()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        queue.deliverAll();
    }
    setInputHook(outer);
    if (::GetCapture() == h && h != nullptr) {
        ReleaseCapture();
    }
    return done;
}

} // namespace kw::ui
