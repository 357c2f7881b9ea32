/*
 * Drives the one shared clock by hand and checks when timers fire, when posted work is delivered,
 * and how a sleep differs from an advance. The fixture puts the clock in manual mode, and
 * afterwards stops the timers whose handles a test collected. The clock is a singleton that may
 * already stand at some time, so tests measure from a now() they read first.
 */
#include <framework/core/FrameworkClock.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

class ManualClock : public ::testing::Test
{
protected:
    void SetUp() override { clock.setMode(FrameworkClock::Mode::Manual); }
    void TearDown() override
    {
        // Callbacks capture locals of the test body by reference, so a repeating timer left on the
        // shared clock would later write to dead variables.
        for (auto h : handles) {
            clock.stopTimer(h);
        }
        // The deliverer captures test locals too; the empty one replaces it.
        clock.setDeliverer({});
    }
    FrameworkClock& clock = FrameworkClock::instance();
    std::vector<FrameworkClock::TimerHandle> handles;
};

} // namespace

TEST_F(ManualClock, AdvanceFiresNothingEarlyAndEachTickInTurn)
{
    const std::uint64_t start = clock.now();
    std::vector<std::uint64_t> ticks;
    handles.push_back(clock.startTimer(3000, [&] { ticks.push_back(clock.now() - start); }));

    clock.advance(2999);
    EXPECT_TRUE(ticks.empty());
    clock.advance(1);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{3000}));
    // From 3000 this spans three periods. The callback reads now() itself, so the clock has to
    // stand at 6000, 9000 and 12000 in turn, not jump to the end.
    clock.advance(9000);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{3000, 6000, 9000, 12000}));
    EXPECT_EQ(clock.now() - start, 12000u);
}

TEST_F(ManualClock, DeliveryFollowsEachPostedTick)
{
    int posted = 0;
    int delivered = 0;
    std::vector<int> seenAtDelivery;
    clock.setDeliverer([&] {
        delivered += posted;
        seenAtDelivery.push_back(posted);
        posted = 0;
    });
    handles.push_back(clock.startTimer(1000, [&] { ++posted; }));
    clock.advance(3000);
    EXPECT_EQ(delivered, 3);
    // One delivery after each tick, and one at the end.
    EXPECT_EQ(seenAtDelivery, (std::vector<int>{1, 1, 1, 0}));
}

TEST_F(ManualClock, SleepPostsWithoutDeliveringAndCoalescesMissedTicks)
{
    int posted = 0;
    bool delivered = false;
    clock.setDeliverer([&] { delivered = true; });
    handles.push_back(clock.startTimer(1000, [&] { ++posted; }));
    const std::uint64_t before = clock.now();
    Sleep(30000);
    EXPECT_EQ(clock.now() - before, 30000u);
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(delivered);
    // Thirty periods passed but one tick was posted, and the next is due a full period after the
    // sleep ended.
    EXPECT_EQ(*clock.nextDue(), clock.now() + 1000);
}

TEST_F(ManualClock, SingleShotFiresOnceAndStoppedTimersNever)
{
    int once = 0;
    int stopped = 0;
    clock.startSingleShot(500, [&] { ++once; });
    const auto h = clock.startTimer(100, [&] { ++stopped; });
    clock.stopTimer(h);
    clock.advance(2000);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(stopped, 0);
    // GetTickCount is 32 bits wide, so the 64-bit time is cut to its low half before comparing.
    EXPECT_EQ(GetTickCount(), static_cast<std::uint32_t>(clock.now()));
}
