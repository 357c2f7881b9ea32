// The project window's view: it holds the project tabs and shows the view of the current one.
#pragma once

#include <framework/ui/windows/CView.h>

class ObjectView : public CView
{
    DECLARE_DYNCREATE(ObjectView)
public:
    ObjectView();
    ~ObjectView() override;

    void OnDraw(CDC* pDC) override;
    // The view of the current tab (a project table or the curve form), or null while no tab is shown.
    CView* GetCurrentTabView() const { return m_currentTabView; }
    void SetCurrentTabView(CView* view) { m_currentTabView = view; }

private:
    CView* m_currentTabView = nullptr;
};
