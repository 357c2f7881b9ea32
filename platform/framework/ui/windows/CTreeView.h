// A view whose whole area is a tree control (id kTreeId). The tree's notifications (selection changes,
// right clicks) come to the view as WM_NOTIFY from that id; a derived view handles them with ON_NOTIFY.
#pragma once

#include <framework/ui/windows/CTreeCtrl.h>
#include <framework/ui/windows/CView.h>

class CTreeView : public CView
{
    DECLARE_DYNCREATE(CTreeView)
public:
    static constexpr UINT kTreeId = 1;
    CTreeView();
    ~CTreeView() override;

    CTreeCtrl& GetTreeCtrl() { return m_tree; }
    const CTreeCtrl& GetTreeCtrl() const { return m_tree; }
    void OnDraw(CDC*) override {}

protected:
    // The tree's styles (TVS_*), taken from the view's own creation style.
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;
    DECLARE_MESSAGE_MAP()

private:
    CTreeCtrl m_tree;
};
