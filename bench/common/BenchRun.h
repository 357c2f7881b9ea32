// What every benchmark program's main does: Google Benchmark takes its own arguments, `prepare` makes the
// bench's data outside any timing, the registered benchmarks run, then `summary` prints the figures
// against their goals.
#pragma once

#include <functional>

int runBenchmarks(int argc, char** argv, const std::function<void()>& prepare,
                  const std::function<void()>& summary);

// Benches that make windows draw offscreen unless the caller chose a display.
void drawOffscreenUnlessTold();
