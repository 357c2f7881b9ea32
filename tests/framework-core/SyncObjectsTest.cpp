// Critical sections, mutexes, events and single locks shared between threads.
#include <atomic>
#include <framework/core/CCriticalSection.h>
#include <framework/core/CEvent.h>
#include <framework/core/CMutex.h>
#include <framework/core/CSingleLock.h>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Runs fn on n threads at once and waits for them.
template <typename Fn> void onThreads(int n, Fn fn)
{
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i) {
        threads.emplace_back(fn, i);
    }
    for (auto& t : threads) {
        t.join();
    }
}

} // namespace

TEST(SyncObjects, ALockHeldByASingleLockExcludesOtherThreads)
{
    CCriticalSection section;
    CMutex mutex;
    // Both kinds of lock go through their common base, so the same loop proves exclusion for each.
    for (CSyncObject* object : std::vector<CSyncObject*>{&section, &mutex}) {
        long long counter = 0; // unguarded but for the lock: a missing exclusion loses increments
        onThreads(4, [&](int) {
            for (int i = 0; i < 20000; ++i) {
                // Taken and released once per increment, 4 threads x 20000 rounds = 80000 times,
                // so the threads contend throughout.
                CSingleLock lock(object, TRUE);
                ++counter;
            }
        });
        EXPECT_EQ(counter, 80000);
    }
}

TEST(SyncObjects, TheOwnerTakesItsLockAgainAndOthersTimeOut)
{
    CCriticalSection section;
    CSingleLock outer(&section, TRUE);
    CSingleLock inner(&section);
    EXPECT_TRUE(inner.Lock(0)); // recursive on the owning thread
    EXPECT_TRUE(inner.IsLocked());
    // Gives back only the inner hold. The outer lock still owns the section, which is why the
    // thread below is refused.
    inner.Unlock();
    EXPECT_FALSE(inner.IsLocked());

    BOOL tookIt = TRUE;
    // The zero timeout matters: this thread holds the section while it waits in join, so an
    // endless wait would deadlock. The temporary lock ends within the statement, on the thread
    // that took it.
    std::thread([&] { tookIt = CSingleLock(&section).Lock(0); }).join();
    EXPECT_FALSE(tookIt);
    outer.Unlock();
    std::thread([&] { tookIt = CSingleLock(&section).Lock(0); }).join();
    EXPECT_TRUE(tookIt);
}

TEST(SyncObjects, AMutexCreatedOwnedBelongsToItsCreator)
{
    CMutex mutex(TRUE);
    BOOL tookIt = TRUE;
    std::thread([&] { tookIt = mutex.Lock(0); }).join();
    EXPECT_FALSE(tookIt);
    mutex.Unlock();
    std::thread([&] {
        tookIt = mutex.Lock(0);
        // A mutex can be released only by the thread that owns it, so the unlock belongs in here.
        mutex.Unlock();
    }).join();
    EXPECT_TRUE(tookIt);
}

TEST(SyncObjects, AnAutoResetEventLetsOneWaiterThroughPerSet)
{
    CEvent event;
    std::atomic<int> through{0};
    CEvent allWaiting(FALSE, TRUE);
    std::atomic<int> waiting{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            if (++waiting == 3) {
                allWaiting.SetEvent();
            }
            // A waiter may be counted before it gets here. That does no harm, because a set
            // auto-reset event stays set until one wait takes it.
            event.Lock();
            ++through;
        });
    }
    allWaiting.Lock();
    for (int expected = 1; expected <= 3; ++expected) {
        event.SetEvent();
        // Setting an event that is already set adds nothing, so each release must be seen before
        // the next SetEvent, or two sets could merge and leave a waiter blocked.
        while (through.load() < expected) {
            std::this_thread::yield(); // the released waiter is on its way
        }
        EXPECT_EQ(through.load(), expected);
    }
    for (auto& t : waiters) {
        t.join();
    }
    EXPECT_FALSE(event.Lock(0)); // the last wait reset it
}

TEST(SyncObjects, AManualResetEventStaysSetUntilReset)
{
    CEvent event(FALSE, TRUE);
    EXPECT_FALSE(event.Lock(0));
    event.SetEvent();
    std::atomic<int> through{0};
    onThreads(3, [&](int) {
        if (event.Lock()) {
            ++through;
        }
    });
    EXPECT_EQ(through.load(), 3);
    // Three waits have succeeded and the event is still set.
    EXPECT_TRUE(event.Lock(0));
    event.ResetEvent();
    EXPECT_FALSE(event.Lock(0));
}

TEST(SyncObjects, APulseWithNobodyWaitingLeavesTheEventReset)
{
    for (BOOL manual : {FALSE, TRUE}) {
        // Starts set, so the pulse has to clear it in both modes.
        CEvent event(TRUE, manual);
        event.PulseEvent();
        EXPECT_FALSE(event.Lock(0)) << "manual " << manual;
    }
}
