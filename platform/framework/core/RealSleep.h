// What a real-mode Sleep does on the application's thread. Blocking there would freeze the windows
// and leave automation calls unanswered; the window layer installs a sleeper that keeps painting and
// serving them for the time asked. Other threads, and programs without windows, block.
#pragma once

#include <cstdint>
#include <functional>

using RealSleeper = std::function<void(std::uint32_t ms)>;

// An empty sleeper makes the application's thread block again.
void SetRealSleeper(RealSleeper sleeper);

// Lets ms of real time pass whatever the framework clock's mode, for waits on another process (a database
// lock) that the manual clock does not govern: on the application's thread through the installed sleeper,
// elsewhere by blocking.
void RealSleep(std::uint32_t ms);
// Whether RealSleep on the calling thread serves events rather than blocks: a waiting loop there had better
// wait in short slices of it than block for long.
bool RealSleepServes();
