// What stepping to the next injection in review costs: a sample set of 12 injections with four
// 72,000-point channels each is shown in the navigator, and each step to the next injection (or back
// from the last) loads that injection's channels in place of the previous ones, with the channel tables
// following, on SQLite. Making the database and the first load are outside the timing; the summary gives
// the median step against its goal (bench/goals.txt).
#include "ReviewBenchLab.h"

#include <bench/common/BenchGoals.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/Messages.h>
#include <model/data/Chrom2D.h>
#include <review/views/ChannelTabWnd.h>
#include <review/views/TreeDBar.h>
#include <vector>

namespace {

constexpr int kInjections = 12;
constexpr std::size_t kPoints = 72'000;
constexpr int kChannels = 4;

struct InjectionsDatabase
{
    DemoLab lab{"chem"};
    quint32 setId;

    InjectionsDatabase() : setId(storeFourChannelSet("Next injection bench", kInjections, 1, kPoints)) {}
};

InjectionsDatabase* database = nullptr;
std::vector<double> stepMs;

void BM_NextInjection(benchmark::State& state)
{
    ReviewBenchDoc review;
    auto* frame = new CFrameWnd; // deletes itself with its window
    CCreateContext creation;
    creation.m_pNewViewClass = RUNTIME_CLASS(ChannelTabWnd);
    creation.m_pCurrentDoc = &review.doc;
    if (!frame->Create(nullptr, "Review", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, 0, 0,
                       &creation))
        std::abort();
    frame->EnableDocking(CBRS_ALIGN_ANY);
    frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    TreeDBar navigator;
    if (!navigator.CreateFor(frame, &review.doc))
        std::abort();
    frame->DockControlBar(&navigator, AFX_IDW_DOCKBAR_LEFT);
    review.doc.SetNavigatorBar(&navigator);
    Ids ids{database->setId};
    review.doc.LoadReviewData(ReviewDoc::kLoadedSampleSets, ids);
    if (review.doc.m_entries.GetSize() != kChannels)
        std::abort();
    for (auto _ : state) {
        const bool back = navigator.IsAtLastInjection();
        const auto start = std::chrono::steady_clock::now();
        if (back)
            review.doc.OnPreviousInjection();
        else
            review.doc.OnNextInjection();
        stepMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (review.doc.m_entries.GetSize() != kChannels)
            std::abort();
        for (int i = 0; i < kChannels; ++i) {
            const auto* chrom = dynamic_cast<const Chrom2D*>(review.doc.m_entries[i]->m_pChrom);
            if (chrom == nullptr || chrom->values.size() != kPoints)
                std::abort();
        }
    }
    review.doc.SetNavigatorBar(nullptr);
    navigator.DestroyWindow();
    frame->DestroyWindow();
}
BENCHMARK(BM_NextInjection)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    // Questions on the way (joining what is loaded, keeping changes) are answered as a reviewer would.
    const AfxModalHook answer = [](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal))
            box->Answer(IDNO);
    };
    return runReviewBenchmarks(
        argc, argv, answer, [] { database = new InjectionsDatabase; },
        [] {
            benchgoals::report("review.next-injection", medianOf(stepMs),
                               benchgoals::format("%d channels of %zu points", kChannels, kPoints));
        });
}
