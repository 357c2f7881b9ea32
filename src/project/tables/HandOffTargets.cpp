#include "HandOffTargets.h"

#include <app/MDIFrameWnd.h>
#include <app/TolvaneApp.h>
#include <framework/ui/windows/CWinApp.h>
#include <review/ReviewDoc.h>
#include <run/CDrummelinDoc.h>

HandOffTargets& HandOffTargets::Current()
{
    static HandOffTargets targets{
        [](short kind, Ids& ids) {
            if (auto* main = dynamic_cast<MDIFrameWnd*>(AfxGetMainWnd()))
                main->OnReviewWindow();
            TolvaneApp* application = TolvaneApp::GetApp();
            if (ReviewDoc* review = application ? application->GetReviewDocument() : nullptr)
                review->LoadReviewData(kind, ids);
        },
        [](quint32 id) {
            TolvaneApp* application = TolvaneApp::GetApp();
            if (CDrummelinDoc* run = application ? application->GetSampleRunDocument() : nullptr)
                run->LoadSampleSet(id, run->loadSamplesKind);
        },
        [] {
            if (auto* main = dynamic_cast<MDIFrameWnd*>(AfxGetMainWnd()))
                main->ShowRunSamples();
        }};
    return targets;
}
