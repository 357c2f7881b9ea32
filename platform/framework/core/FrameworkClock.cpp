/*
 * Keeps one millisecond timeline, real or manual, with a table of timers on it, and builds the
 * sleep and tick-count functions on top. Starting a timer or changing the mode re-arms a Qt timer
 * on the application's thread, whose timeout runs fireDue; in manual mode that driver is stopped,
 * and sleep or advance moves the time instead. One mutex guards the clock's state and is released
 * before a callback runs, so callbacks may start or stop timers. Sleeping workers wait on a
 * condition variable signalled when manual time moves or the mode changes.
 */
#include "FrameworkClock.h"

#include "RealSleep.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Timer
{
    std::uint64_t due = 0;
    std::uint32_t period = 0; // 0: single shot
    FrameworkClock::Callback post;
};

void armDriver(FrameworkClock& clock, QPointer<QTimer>& driver);

} // namespace

struct FrameworkClock::Impl
{
    // Not recursive: methods ending in Locked expect the caller to hold it, and armDriver must run
    // without it because nextDue, isManual and now lock it themselves.
    mutable std::mutex mutex;
    std::condition_variable moved; // manual time moved or the mode changed: sleeping workers look again
    std::thread::id ownerThread = std::this_thread::get_id();
    int workersAsleep = 0;
    Mode mode = Mode::Real;
    SteadyClock::time_point realStart = SteadyClock::now();
    std::uint64_t realOffset = 0; // added to the real elapsed time after a switch back from manual
    std::uint64_t manualNow = 0;
    TimerHandle nextHandle = 1;
    std::map<TimerHandle, Timer> timers;
    Callback deliver;
    QPointer<QTimer> driver; // real mode: fires at the next due time

    std::uint64_t nowLocked() const
    {
        if (mode == Mode::Manual) {
            return manualNow;
        }
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - realStart);
        return realOffset + static_cast<std::uint64_t>(elapsed.count());
    }

    // Scans every timer. The strict comparison over a map ordered by handle gives equal due times
    // to the lower handle, so timers due together fire in the order they were started.
    std::optional<std::pair<TimerHandle, std::uint64_t>> earliestLocked() const
    {
        std::optional<std::pair<TimerHandle, std::uint64_t>> best;
        for (const auto& [handle, timer] : timers) {
            if (!best || timer.due < best->second) {
                best = std::make_pair(handle, timer.due);
            }
        }
        return best;
    }

    // Takes the tick of one due timer and reschedules or removes it; returns its callback.
    Callback takeLocked(TimerHandle handle, std::uint64_t now)
    {
        auto it = timers.find(handle);
        if (it == timers.end()) {
            return {};
        }
        // Copied before the erase below destroys the entry; a periodic timer keeps its own for
        // later ticks.
        Callback post = it->second.post;
        if (it->second.period == 0) {
            timers.erase(it);
        } else {
            Timer& t = it->second;
            t.due += t.period;
            // With due 100, period 100 and now 350, the next due time would be 200, already past,
            // so it becomes 450: one tick stands for three.
            if (t.due <= now) {
                t.due = now + t.period; // missed ticks coalesce
            }
        }
        return post;
    }
};

FrameworkClock& FrameworkClock::instance()
{
    static FrameworkClock clock;
    return clock;
}

FrameworkClock::FrameworkClock() : d(std::make_unique<Impl>()) {}

FrameworkClock::~FrameworkClock() = default;

FrameworkClock::Mode FrameworkClock::mode() const
{
    std::lock_guard lock(d->mutex);
    return d->mode;
}

void FrameworkClock::setMode(Mode mode)
{
    {
        std::lock_guard lock(d->mutex);
        if (mode == d->mode) {
            return;
        }
        // Read under the old mode so that both meet at one value: real time 5000 becomes manualNow
        // 5000, and after advance(30000) a switch back sets realOffset to 35000.
        const std::uint64_t now = d->nowLocked();
        d->mode = mode;
        if (mode == Mode::Manual) {
            d->manualNow = now;
        } else {
            d->realStart = SteadyClock::now();
            d->realOffset = now;
        }
    }
    // Workers in manual mode wait without a time limit, so they need waking to begin a timed wait
    // in real mode.
    d->moved.notify_all();
    armDriver(*this, d->driver);
}

std::uint64_t FrameworkClock::now() const
{
    std::lock_guard lock(d->mutex);
    return d->nowLocked();
}

namespace {

// Arms the real-mode driver for the next due time; runs on the application's thread.
void armDriver(FrameworkClock& clock, QPointer<QTimer>& driver)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return;
    }
    auto arm = [&clock, &driver] {
        // The application owns the timer as its child, so the QPointer turns null when the
        // application goes and the next arming creates a new one.
        if (!driver) {
            driver = new QTimer(QCoreApplication::instance());
            driver->setSingleShot(true);
            driver->setTimerType(Qt::PreciseTimer);
            QObject::connect(driver, &QTimer::timeout, [&clock] { clock.fireDue(); });
        }
        const auto next = clock.nextDue();
        if (!next || clock.isManual()) {
            driver->stop();
            return;
        }
        const std::uint64_t now = clock.now();
        // A due time already reached gives 0. The cap keeps the value inside int; a timer further
        // off gets an early timeout that finds nothing due, after which fireDue arms the driver
        // again.
        driver->start(static_cast<int>(*next > now ? std::min<std::uint64_t>(*next - now, 1u << 30) : 0));
    };
    // A QTimer must be started and stopped on the thread it lives on, so other threads queue the
    // work to the application's thread.
    if (QThread::currentThread() == app->thread()) {
        arm();
    } else {
        QMetaObject::invokeMethod(app, arm, Qt::QueuedConnection);
    }
}

} // namespace

FrameworkClock::TimerHandle FrameworkClock::startTimer(std::uint32_t periodMs, Callback post)
{
    TimerHandle handle;
    {
        std::lock_guard lock(d->mutex);
        handle = d->nextHandle++;
        // A period of 0 would mark the timer as single shot, so it is raised to 1.
        const std::uint32_t period = periodMs == 0 ? 1 : periodMs;
        d->timers[handle] = Timer{d->nowLocked() + period, period, std::move(post)};
    }
    armDriver(*this, d->driver);
    return handle;
}

FrameworkClock::TimerHandle FrameworkClock::startSingleShot(std::uint32_t delayMs, Callback post)
{
    TimerHandle handle;
    {
        std::lock_guard lock(d->mutex);
        handle = d->nextHandle++;
        d->timers[handle] = Timer{d->nowLocked() + delayMs, 0, std::move(post)};
    }
    armDriver(*this, d->driver);
    return handle;
}

void FrameworkClock::stopTimer(TimerHandle handle)
{
    // The driver is left as it is: if it fires for the removed timer, fireDue finds nothing due
    // and arms it for the next. A callback already taken still runs.
    std::lock_guard lock(d->mutex);
    d->timers.erase(handle);
}

std::optional<std::uint64_t> FrameworkClock::nextDue() const
{
    std::lock_guard lock(d->mutex);
    const auto e = d->earliestLocked();
    return e ? std::optional<std::uint64_t>(e->second) : std::nullopt;
}

void FrameworkClock::fireDue()
{
    for (;;) {
        Callback post;
        {
            std::lock_guard lock(d->mutex);
            const std::uint64_t now = d->nowLocked();
            const auto e = d->earliestLocked();
            if (!e || e->second > now) {
                break;
            }
            post = d->takeLocked(e->first, now);
        }
        if (post) {
            post();
        }
    }
    if (!isManual()) {
        armDriver(*this, d->driver);
    }
}

bool FrameworkClock::isClockThread() const
{
    if (const QCoreApplication* app = QCoreApplication::instance()) {
        return QThread::currentThread() == app->thread();
    }
    return std::this_thread::get_id() == d->ownerThread;
}

void FrameworkClock::sleepOnWorker(std::uint32_t ms)
{
    std::unique_lock lock(d->mutex);
    // Fixed once in clock time, before the lock lets anyone see the raised count, so a test that
    // sees this worker in workersAsleep can advance by ms and reach its wake time.
    const std::uint64_t wake = d->nowLocked() + ms;
    ++d->workersAsleep;
    for (;;) {
        const std::uint64_t now = d->nowLocked();
        if (now >= wake) {
            --d->workersAsleep;
            return;
        }
        if (d->mode == Mode::Manual) {
            d->moved.wait(lock);
        } else {
            d->moved.wait_for(lock, std::chrono::milliseconds(wake - now));
        }
    }
}

int FrameworkClock::workersAsleep() const
{
    std::lock_guard lock(d->mutex);
    return d->workersAsleep;
}

namespace {

std::mutex g_sleeperMutex;
RealSleeper g_sleeper;

RealSleeper installedSleeper()
{
    std::lock_guard lock(g_sleeperMutex);
    return g_sleeper;
}

} // namespace

void SetRealSleeper(RealSleeper sleeper)
{
    std::lock_guard lock(g_sleeperMutex);
    g_sleeper = std::move(sleeper);
}

namespace {

// The sleeper that serves the calling thread's events, if it has one.
RealSleeper servingSleeper()
{
    const QCoreApplication* app = QCoreApplication::instance();
    const bool applicationThread = app != nullptr && QThread::currentThread() == app->thread();
    return applicationThread ? installedSleeper() : RealSleeper();
}

} // namespace

void RealSleep(std::uint32_t ms)
{
    if (const RealSleeper sleeper = servingSleeper()) {
        sleeper(ms);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

bool RealSleepServes()
{
    return servingSleeper() != nullptr;
}

void FrameworkClock::sleep(std::uint32_t ms)
{
    if (!isClockThread()) {
        sleepOnWorker(ms);
        return;
    }
    if (!isManual()) {
        RealSleep(ms);
        return;
    }
    {
        std::lock_guard lock(d->mutex);
        // Jumps the whole way at once, unlike advance: a 100 ms timer passed by sleep(350) posts
        // one tick, not three.
        d->manualNow += ms;
    }
    d->moved.notify_all();
    fireDue();
}

void FrameworkClock::advance(std::uint64_t ms)
{
    std::uint64_t target;
    {
        std::lock_guard lock(d->mutex);
        // Fixed once, so time that a handler sleeps counts towards the advance. With a 100 ms
        // timer started at 0, advance(250) stops at 100, 200 and 250.
        target = d->nowLocked() + ms;
    }
    for (;;) {
        Callback post;
        {
            std::lock_guard lock(d->mutex);
            if (d->mode != Mode::Manual) {
                return;
            }
            const auto e = d->earliestLocked();
            if (!e || e->second > target) {
                d->manualNow = std::max(d->manualNow, target);
                break;
            }
            // A handler may have slept past this timer's due time; time never runs backwards.
            d->manualNow = std::max(d->manualNow, e->second);
            post = d->takeLocked(e->first, d->manualNow);
        }
        d->moved.notify_all();
        if (post) {
            post();
        }
        // Delivered at every step so that a handler sees the time of its own tick and can start
        // timers that still fall inside this advance.
        deliverPosted();
    }
    d->moved.notify_all();
    deliverPosted();
}

void FrameworkClock::setDeliverer(Callback deliver)
{
    std::lock_guard lock(d->mutex);
    d->deliver = std::move(deliver);
}

void FrameworkClock::deliverPosted()
{
    Callback deliver;
    {
        std::lock_guard lock(d->mutex);
        deliver = d->deliver;
    }
    if (deliver) {
        deliver();
    } else if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::sendPostedEvents();
    }
}

std::uint32_t GetTickCount()
{
    // Keeps the low 32 bits, so the value wraps after about 49.7 days; an unsigned difference of
    // two readings stays right across one wrap.
    return static_cast<std::uint32_t>(FrameworkClock::instance().now());
}

void Sleep(std::uint32_t ms)
{
    FrameworkClock::instance().sleep(ms);
}
