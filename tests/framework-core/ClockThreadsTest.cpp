// The framework clock seen from a worker thread: its Sleep waits for time, it never makes time.
#include <atomic>
#include <framework/core/FrameworkClock.h>
#include <gtest/gtest.h>
#include <thread>

namespace {

class ClockThreads : public ::testing::Test
{
protected:
    void SetUp() override { clock.setMode(FrameworkClock::Mode::Manual); }
    // The clock instance outlives the test, while the timer callback holds the test's locals by
    // reference. A timer left running could write to them after they are gone.
    void TearDown() override
    {
        if (timer != 0) {
            clock.stopTimer(timer);
        }
    }
    // Must return before the test advances time. A worker that began its Sleep after the advance
    // would count from the later time and join would hang.
    void waitUntilAsleep() const
    {
        while (clock.workersAsleep() == 0) {
            std::this_thread::yield();
        }
    }
    FrameworkClock& clock = FrameworkClock::instance();
    FrameworkClock::TimerHandle timer = 0;
};

} // namespace

TEST_F(ClockThreads, AWorkersSleepWaitsForTheTestToAdvanceAndMovesNothing)
{
    const std::uint64_t start = clock.now();
    std::atomic<int> ticks{0};
    std::thread::id tickThread;
    timer = clock.startTimer(1000, [&] {
        tickThread = std::this_thread::get_id();
        ++ticks;
    });
    std::atomic<bool> awake{false};
    std::atomic<std::uint64_t> wokeAt{0};
    std::thread worker([&] {
        Sleep(30000);
        wokeAt = clock.now() - start;
        awake = true;
    });
    waitUntilAsleep();
    EXPECT_EQ(clock.now(), start);
    EXPECT_EQ(ticks.load(), 0);

    // 29999 / 1000 gives 29 whole ticks. The one remaining millisecond completes both tick 30 and
    // the worker's sleep.
    clock.advance(29999);
    EXPECT_EQ(ticks.load(), 29);
    clock.advance(1);
    worker.join();
    EXPECT_TRUE(awake.load());
    EXPECT_EQ(wokeAt.load(), 30000u);
    EXPECT_EQ(clock.now() - start, 30000u); // the worker's half minute is the test's, not added to it
    EXPECT_EQ(ticks.load(), 30);
    // Ticks run on the thread that calls advance, so tickThread needs no atomic.
    EXPECT_EQ(tickThread, std::this_thread::get_id());
}

TEST_F(ClockThreads, AWorkerAsleepInManualTimeWakesWhenTheClockTurnsReal)
{
    std::thread worker([] { Sleep(1); });
    waitUntilAsleep();
    // Nobody advances manual time here, so only the mode change can end the Sleep and let join
    // return.
    clock.setMode(FrameworkClock::Mode::Real);
    worker.join(); // one real millisecond later
    clock.setMode(FrameworkClock::Mode::Manual);
}
