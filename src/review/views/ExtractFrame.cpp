#include "ExtractFrame.h"

#include "ChannelTabWnd.h"

#include <framework/ui/windows/CCreateContext.h>
#include <model/ui/ShellApp.h>
#include <resources/reviewdoc_ids.h>
#include <review/ReviewDoc.h>

IMPLEMENT_DYNCREATE(ExtractFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(ExtractFrame, CMDIChildWnd)
ON_COMMAND(ID_REVIEW_ARRANGE, &ExtractFrame::OnArrangeAfterLoad)
END_MESSAGE_MAP()

ExtractFrame::ExtractFrame()
{
    if (ShellApp* app = ShellApp::Get()) {
        app->SetReviewFrame(this);
    }
}

ExtractFrame::~ExtractFrame()
{

    ShellApp* app = ShellApp::Get();
    if (app != nullptr && app->ReviewFrame() == this) {
        app->SetReviewFrame(nullptr);
    }
}

BOOL ExtractFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    m_pCreatingDocument = pContext != nullptr ? dynamic_cast<ReviewDoc*>(pContext->m_pCurrentDoc) : nullptr;
    return CreateReviewClient(this, pContext);
}

int ExtractFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIChildWnd::OnCreate(lpcs) == -1)
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    if (!m_wndNavigator.CreateFor(this, m_pCreatingDocument))
        return -1;
    DockControlBar(&m_wndNavigator, AFX_IDW_DOCKBAR_LEFT);
    ShowControlBar(&m_wndNavigator, FALSE, FALSE);
    if (!m_wndExpressBar.Create(this, true))
        return -1;
    DockControlBar(&m_wndExpressBar, AFX_IDW_DOCKBAR_BOTTOM);
    m_wndExpressBar.LoadBarPrefs();
    if (m_pCreatingDocument != nullptr)
        m_pCreatingDocument->SetNavigatorBar(&m_wndNavigator);
    return 0;
}

void ExtractFrame::OnDestroy()
{
    if (m_pCreatingDocument != nullptr && m_pCreatingDocument->GetNavigatorBar() == &m_wndNavigator)
        m_pCreatingDocument->SetNavigatorBar(nullptr);
    m_pCreatingDocument = nullptr;
    CMDIChildWnd::OnDestroy();
}

void ExtractFrame::ApplyProjectOptionsToBars() {}
void ExtractFrame::ArrangeBars()
{
    if (GetSafeHwnd() != nullptr)
        RecalcLayout();
}

void ExtractFrame::OnArrangeAfterLoad()
{
    ArrangeBars();
}
void ExtractFrame::LoadSplitterPrefs() {}
void ExtractFrame::StoreSplitterPrefs() {}
