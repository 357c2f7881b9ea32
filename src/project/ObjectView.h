// The project window's right pane: it hosts the tab window with the project tables and follows the
// document's current view type when the document, the tree or a view-as step asks for another table.
#pragma once

#include "ProjectTabWnd.h"

#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CView.h>

class ProjectDoc;

class ObjectView : public CView
{
    DECLARE_DYNCREATE(ObjectView)
public:
    ObjectView();
    ~ObjectView() override;

    BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    // Creates the tab window with the tables (the document's log-on does, once).
    BOOL CreateTabWindow();
    ProjectTabWnd* GetTabWnd() { return m_tabWnd.m_hWnd != nullptr ? &m_tabWnd : nullptr; }
    int GetTabCount() const { return m_tabWnd.m_hWnd != nullptr ? m_tabWnd.GetTabCount() : 0; }
    // Shows or hides the tab at nIndex, once there are tabs.
    void ShowTab(int nIndex, BOOL bShow = TRUE);
    // At the family level: the validation tabs as the validation-tabs byte says, the first shown tab
    // current.
    void UpdateValidationTabs();
    // The view of the current tab (a project table or the curve form), or null while no tab is shown.
    CView* GetCurrentTabView() const;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    DECLARE_MESSAGE_MAP()

private:
    ProjectDoc* projectDocument() const;
    void showRequestedView(ProjectDoc& document);

    CCreateContext m_context;
    ProjectTabWnd m_tabWnd;
};
