/*
 * Keeps one process-wide table of live windows by handle and a list of widgets waiting to be
 * deleted. The mutex covers the handle map and counter only; the waiting list, dispatch depth and
 * drain flag belong to the GUI thread. A widget disposed of at depth 0 is deleted at once,
 * otherwise it is hidden, parked and deleted by a queued drain. Calls that enter and leave a
 * dispatch must pair up, because a depth stuck above 0 holds back every later deletion.
 */
#include "WindowRegistry.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace kw::ui {

namespace {

// Handles are looked up from any thread (IsWindow, PostMessage by handle); only the GUI thread adds and
// removes windows and touches the graveyard.
struct State
{
    std::mutex windowsMutex;
    std::unordered_map<HWND, CWnd*> windows;
    std::uintptr_t nextHandle = 0x10000;
    // QPointer turns null if something else, such as a parent widget, deletes the widget first;
    // the drain then deletes null, which does nothing.
    std::vector<QPointer<QWidget>> graveyard;
    int dispatchDepth = 0;
    bool drainQueued = false;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

HWND WindowRegistry::add(CWnd* wnd)
{
    State& s = state();
    std::lock_guard lock(s.windowsMutex);
    s.nextHandle += 4;
    HWND h = reinterpret_cast<HWND>(s.nextHandle);
    s.windows[h] = wnd;
    return h;
}

void WindowRegistry::remove(HWND hWnd)
{
    State& s = state();
    std::lock_guard lock(s.windowsMutex);
    s.windows.erase(hWnd);
}

CWnd* WindowRegistry::find(HWND hWnd)
{
    if (hWnd == nullptr) {
        return nullptr;
    }
    State& s = state();
    std::lock_guard lock(s.windowsMutex);
    const auto it = s.windows.find(hWnd);
    return it != s.windows.end() ? it->second : nullptr;
}

std::vector<HWND> WindowRegistry::handles()
{
    State& s = state();
    std::vector<HWND> all;
    {
        std::lock_guard lock(s.windowsMutex);
        all.reserve(s.windows.size());
        for (const auto& entry : s.windows) {
            all.push_back(entry.first);
        }
    }
    // The hash map has no order of its own; since add only counts upwards, sorting by number gives
    // creation order.
    std::sort(all.begin(), all.end(), [](HWND a, HWND b) {
        return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
    });
    return all;
}

void WindowRegistry::disposeWidget(QWidget* widget)
{
    if (widget == nullptr) {
        return;
    }
    State& s = state();
    if (s.dispatchDepth == 0) {
        delete widget;
        return;
    }
    widget->hide();
    s.graveyard.emplace_back(widget);
    if (!s.drainQueued && QCoreApplication::instance() != nullptr) {
        s.drainQueued = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { drainGraveyard(); }, Qt::QueuedConnection);
    }
}

void WindowRegistry::drainGraveyard()
{
    State& s = state();
    s.drainQueued = false;
    // A nested event loop can run this call while an outer dispatch is still on the stack, so it
    // queues itself again.
    if (s.dispatchDepth != 0) {
        if (!s.graveyard.empty() && QCoreApplication::instance() != nullptr) {
            s.drainQueued = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { drainGraveyard(); }, Qt::QueuedConnection);
        }
        return;
    }
    // Moved out first: a destructor that disposes of another widget may append to the member, not
    // to the list being walked.
    auto dead = std::move(s.graveyard);
    s.graveyard.clear();
    for (auto& w : dead) {
        delete w.data();
    }
}

void WindowRegistry::enterDispatch()
{
    ++state().dispatchDepth;
}

void WindowRegistry::leaveDispatch()
{
    --state().dispatchDepth;
}

} // namespace kw::ui
