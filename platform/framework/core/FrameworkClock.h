// The one clock that Sleep, GetTickCount, window timers and message pumping read.
//
// Real mode follows a monotonic clock and fires timers from the event loop of the thread that created
// the QCoreApplication. Manual mode is chosen by tests (and helper processes started with
// --manual-clock): time stands still until advance() or Sleep() moves it, so a 30-second pause or a
// three-minute poll takes no real time and no timer fires early.
//
// A timer's callback only *posts* its tick (for a window: queues WM_TIMER); handlers run when the
// posted events are delivered, which is what lets a tick reach a modal loop opened by the previous tick.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class FrameworkClock
{
public:
    enum class Mode { Real, Manual };
    using TimerHandle = std::uint64_t;
    using Callback = std::function<void()>;

    static FrameworkClock& instance();

    Mode mode() const;
    // Switching keeps the current time, so time never runs backwards.
    void setMode(Mode mode);
    bool isManual() const { return mode() == Mode::Manual; }

    // Milliseconds since the clock started.
    std::uint64_t now() const;

    // A periodic timer: first tick after periodMs, then every periodMs. Ticks that fall due while an
    // earlier one is still due coalesce into one, as window timers do.
    TimerHandle startTimer(std::uint32_t periodMs, Callback post);
    TimerHandle startSingleShot(std::uint32_t delayMs, Callback post);
    void stopTimer(TimerHandle handle);
    std::optional<std::uint64_t> nextDue() const;

    // On the clock's own thread (the application's, else the one that first used the clock): in real
    // mode blocks the thread; in manual mode moves time forward and posts the ticks that fall due,
    // without delivering them (the caller's loop or the test delivers them later).
    // On any other thread it only waits until the clock reaches now + ms: a worker never moves the
    // clock nor runs its timers, and in manual mode it wakes when the test advances time that far.
    void sleep(std::uint32_t ms);
    // How many other threads wait in sleep now: a test advances time once its worker is asleep.
    int workersAsleep() const;

    // Manual mode only: steps to each due timer in turn, posts its tick and delivers what was posted,
    // then stops at now + ms and delivers once more.
    void advance(std::uint64_t ms);

    // Delivers posted events; the window layer installs its own, the default sends Qt's posted events.
    void setDeliverer(Callback deliver);
    void deliverPosted();

    // Fires every timer that is due now (real mode calls this from its driver timer).
    void fireDue();

    FrameworkClock(const FrameworkClock&) = delete;
    FrameworkClock& operator=(const FrameworkClock&) = delete;
    ~FrameworkClock();

private:
    FrameworkClock();
    bool isClockThread() const;
    void sleepOnWorker(std::uint32_t ms);
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The framework's time primitives, read from FrameworkClock.
std::uint32_t GetTickCount();
void Sleep(std::uint32_t ms);
