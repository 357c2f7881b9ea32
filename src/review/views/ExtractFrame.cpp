#include "ExtractFrame.h"

#include <app/TolvaneApp.h>

IMPLEMENT_DYNCREATE(ExtractFrame, CMDIChildWnd)

ExtractFrame::ExtractFrame()
{
    if (TolvaneApp* app = TolvaneApp::GetApp()) {
        app->m_pReviewFrame = this;
    }
}

ExtractFrame::~ExtractFrame()
{
    TolvaneApp* app = TolvaneApp::GetApp();
    if (app != nullptr && app->m_pReviewFrame == this) {
        app->m_pReviewFrame = nullptr;
    }
}

void ExtractFrame::ApplyProjectOptionsToBars() {}
void ExtractFrame::ArrangeBars() {}
void ExtractFrame::LoadSplitterPrefs() {}
void ExtractFrame::StoreSplitterPrefs() {}
