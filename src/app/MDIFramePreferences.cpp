/*
 * Passes the save and reset commands to the review document and the frame's windows. The reset
 * command is enabled by the same lookup that ResetPreferences makes.
 */
#include "MDIFramePreferences.h"

#include "MDIFrameWnd.h"
#include "TolvaneApp.h"

#include <base/data/Pref.h>
#include <framework/ui/windows/CCmdUI.h>
#include <review/ReviewDoc.h>

namespace mainprefs {

namespace {

ReviewDoc* openReview()
{
    TolvaneApp* app = TolvaneApp::GetApp();
    return app != nullptr ? app->GetReviewDocument() : nullptr;
}

} // namespace

void SavePreferencesNow(MDIFrameWnd& frame)
{
    if (ReviewDoc* review = openReview())
        review->StoreReviewPlotDefs();
    // The two TRUE arguments make the message go down through nested children and limit it to
    // windows with a permanent CWnd object.
    frame.SendMessageToDescendants(Pref::uSavePrefsNowMsg, 0, 0, TRUE, TRUE);
}

void ResetPreferences()
{
    if (ReviewDoc* review = openReview())
        review->ResetReviewPreferences();
}

void UpdateResetPreferences(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(openReview() != nullptr);
}

} // namespace mainprefs
