// What the review benchmarks share: the demonstration project on a scratch SQLite database with a user
// logged on, a review document with the chromatogram view that makes its entries, and the run of the
// benchmarks under a QApplication with a modal hook, followed by the benchmark's summary.
#pragma once

#include <bench/common/DemoLab.h>
#include <chrono>
#include <framework/ui/windows/ModalHook.h>
#include <functional>
#include <memory>
#include <review/ReviewDoc.h>
#include <review/views/CChromView.h>
#include <vector>

// A review document with the chromatogram view, as the review window has them.
struct ReviewBenchDoc
{
    ReviewBenchDoc();
    ~ReviewBenchDoc();

    ReviewDoc doc;
    CChromView view;
};

double medianOf(std::vector<double> v);

// Milliseconds `f` takes.
template <class F> double timeMs(F f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A stored sample set of that name, and a stored injection of it numbered `number`; their ids.
quint32 storeBenchSet(const char* name);
quint32 storeBenchInjection(quint32 setId, int number);
// A stored, complete 2D channel of the injection with `values` sampled 1,200 times a minute; its id.
quint32 storeBenchValues(quint32 injectionId, quint32 setId, const char* channel, std::vector<double> values);

// A stored, complete 2D channel of the injection: `points` values sampled 1,200 times a minute, in a
// pattern that `seed` shifts; its id.
quint32 storeBenchChannel(quint32 injectionId, quint32 setId, const char* channel, std::size_t points,
                          int seed);
// A stored sample set of `injections` injections, `perVial` to a vial, each with the channels UV 214,
// UV 254, UV 280 and RI of `points` points; its id.
quint32 storeFourChannelSet(const char* name, int injections, int perVial, std::size_t points);

// A modal hook for benches that expect no question: any message box that comes up anyway is answered OK
// so that the run ends.
void answerBoxesOk(CWnd& modal);

// Runs the benchmarks of the command line with `hook` answering any dialog: `prepare` first (making the
// database outside the timing), `summary` after them.
int runReviewBenchmarks(int argc, char** argv, AfxModalHook hook, const std::function<void()>& prepare,
                        const std::function<void()>& summary);
