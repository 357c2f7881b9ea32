// The review window: the review document's main child frame. It registers itself with the application
// while it exists, so that the shell and the review side can reach it, and lends the document its
// navigator bar.
#pragma once

#include "TreeDBar.h"

#include <acquisition/CExpressDlgBar.h>
#include <framework/ui/windows/CMDIChildWnd.h>

class ReviewDoc;

class ExtractFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(ExtractFrame)
public:
    ExtractFrame();
    ~ExtractFrame() override;

    // The review window's bars and splitters. Of its bars only the navigator and the acquisition bar
    // exist yet: arranging lays the window out again around them.
    void ApplyProjectOptionsToBars();
    void ArrangeBars();
    void LoadSplitterPrefs();
    void StoreSplitterPrefs();

    TreeDBar* GetNavigatorBar() { return &m_wndNavigator; }
    CExpressDlgBar& GetExpressBar() { return m_wndExpressBar; }

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    // The document may go with the frame's last view: it lets go of the navigator while both still exist.
    void OnDestroy() override;
    // The review document asks for this after each load, whichever window is in front.
    void OnArrangeAfterLoad();
    DECLARE_MESSAGE_MAP()

private:
    // The navigator shows only once something is loaded for it.
    TreeDBar m_wndNavigator;
    // Opens the review of a single injection once it has ended.
    CExpressDlgBar m_wndExpressBar;
    ReviewDoc* m_pCreatingDocument = nullptr;
};
