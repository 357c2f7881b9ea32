// The figure a benchmark's summary reports against its goal: the median of several timed runs of the
// work, in milliseconds. The median, not the mean, so that one run the machine interrupted does not
// decide whether a goal is met.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace timing {

// `runs` timed calls of `work`; `after`, when given, runs untimed after each (to put the data back).
template <class Work> double medianMs(int runs, Work&& work, const std::function<void()>& after = {})
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (after)
            after();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace timing
