/*
 * Runs the registered benchmarks between the caller's preparation and summary, returning 1 before
 * either when an argument is not recognised.
 */
#include "BenchRun.h"

#include <QtGlobal>
#include <benchmark/benchmark.h>

int runBenchmarks(int argc, char** argv, const std::function<void()>& prepare,
                  const std::function<void()>& summary)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (prepare)
        prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary();
    return 0;
}

void drawOffscreenUnlessTold()
{
    // An empty value counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
