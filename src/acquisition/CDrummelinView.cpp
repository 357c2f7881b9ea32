#include "CDrummelinView.h"

#include "CMainFrame.h"

#include <app/MDIFrameWnd.h>
#include <app/TolvaneApp.h>
#include <dialogs/CustomPrograms.h>
#include <dialogs/MSplashWnd.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>
#include <run/CDrummelinDoc.h>

IMPLEMENT_DYNCREATE(CDrummelinView, CView)

namespace {

UINT g_viewLogOnMessage = RegisterWindowMessage("OnLogOn");

} // namespace

BEGIN_MESSAGE_MAP(CDrummelinView, CView)
ON_REGISTERED_MESSAGE(g_viewLogOnMessage, &CDrummelinView::OnLogOnMessage)
END_MESSAGE_MAP()

void CDrummelinView::OnInitialUpdate()
{
    TolvaneApp* app = TolvaneApp::GetApp();
    CDrummelinDoc* doc = app != nullptr ? app->GetSampleRunDocument() : nullptr;
    CView::OnInitialUpdate();
    if (doc == nullptr)
        return;
    if (!(app->m_cmdInfo.m_bRunEmbedded || app->m_cmdInfo.m_bRunAutomated)) {
        MSplashWnd::SetSplashText(Resources::string(IDS_CONNECTING_AT_START));
        if (app->m_lastSystem.IsEmpty() && !app->m_connectAttempted) {
            app->m_connectAttempted = true;
            doc->ConnectSystem(this);
        } else {
            doc->OnLogOn();
            doc->SelectSystem(app->m_lastNode, app->m_lastSystem);
        }
        MSplashWnd::HideSplashScreen();
    } else {
        doc->OnLogOn();
        if (auto* main = dynamic_cast<MDIFrameWnd*>(AfxGetMainWnd()))
            main->ShowRunSamples();
        if (!app->m_lastSystem.IsEmpty())
            doc->SelectSystem(app->m_lastNode, app->m_lastSystem);
    }
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->OnRunViewReady(app->m_instrumentBarFlag != 0);
    CustomPrograms::SetSystem(doc->systemName);
    CustomPrograms::SetAcqServer(doc->node);
}

void CDrummelinView::OnDraw(CDC*) {}

LRESULT CDrummelinView::OnLogOnMessage(WPARAM, LPARAM)
{
    return 0;
}
