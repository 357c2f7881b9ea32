// A view whose whole area is a list control (id kListId). The list's style bits (LVS_*) are the view's
// own creation style; its notifications (clicks, custom draw, display info) come to the view as WM_NOTIFY
// from that id, and a derived view handles them with ON_NOTIFY.
#pragma once

#include <framework/ui/windows/CListCtrl.h>
#include <framework/ui/windows/CView.h>

class CListView : public CView
{
    DECLARE_DYNCREATE(CListView)
public:
    static constexpr UINT kListId = 1;
    CListView();
    ~CListView() override;

    CListCtrl& GetListCtrl() { return m_list; }
    const CListCtrl& GetListCtrl() const { return m_list; }
    void OnDraw(CDC*) override {}

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl m_list;
};
