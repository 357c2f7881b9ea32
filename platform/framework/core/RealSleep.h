// What a real-mode Sleep does on the application's thread. Blocking there would freeze the windows
// and leave automation calls unanswered; the window layer installs a sleeper that keeps painting and
// serving them for the time asked. Other threads, and programs without windows, block.
#pragma once

#include <cstdint>
#include <functional>

using RealSleeper = std::function<void(std::uint32_t ms)>;

// An empty sleeper makes the application's thread block again.
void SetRealSleeper(RealSleeper sleeper);
