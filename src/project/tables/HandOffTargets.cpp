/*
 * Holds one shared set of functions that carry a selection to the review, run and report windows.
 * They look up the frame and the documents at each call, so the set can be built before those
 * exist, and a missing one makes its step do nothing.
 */
#include "HandOffTargets.h"

#include <framework/ui/windows/CWinApp.h>
#include <model/ui/ShellApp.h>
#include <model/ui/ShellFrame.h>
#include <report/CRptDoc.h>
#include <review/ReviewDoc.h>
#include <run/CDrummelinDoc.h>

HandOffTargets& HandOffTargets::Current()
{
    // Built on the first call and returned by reference, so a function replaced in it stays
    // replaced for later callers.
    static HandOffTargets targets{
        [](short kind, Ids& ids) {
            if (ShellFrame* main = ShellFrame::Get())
                main->OnReviewWindow();
            ShellApp* application = ShellApp::Get();
            if (ReviewDoc* review = application ? application->GetReviewDocument() : nullptr)
                review->LoadReviewData(kind, ids);
        },
        [](quint32 id) {
            ShellApp* application = ShellApp::Get();
            if (CDrummelinDoc* run = application ? application->GetSampleRunDocument() : nullptr)
                run->LoadSampleSet(id, run->loadSamplesKind);
        },
        [] {
            if (ShellFrame* main = ShellFrame::Get())
                main->ShowRunSamples();
        },
        [](int kind, const Ids& ids) {
            ShellFrame* main = ShellFrame::Get();
            ShellApp* application = ShellApp::Get();
            // Nothing is previewed unless the report window could be shown.
            if (main == nullptr || application == nullptr || !main->ShowReportWindow())
                return;
            if (CRptDoc* report = application->GetReportDocument())
                report->PreviewObjects(ids, kind);
        }};
    return targets;
}
