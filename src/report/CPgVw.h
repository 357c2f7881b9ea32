// The page layout view of the report method editor: the body as a strip of pages, or a header and its
// footer, at the editor's zoom with margins and the snap grid. The user selects groups (click, Shift
// or Ctrl click, rubber band, Tab), moves and sizes them with the mouse or the arrow keys, aligns and
// sizes them to one another, deletes, cuts, copies and pastes them, and undoes and redoes every edit.
#pragma once

#include "CRptVw.h"
#include "PageLayoutEditor.h"
#include <memory>

class COleDropTarget;

class CPgVw : public CRptVw
{
    DECLARE_DYNCREATE(CPgVw)
public:
    CPgVw();
    ~CPgVw() override;

    void OnDraw(CDC* pDC) override;
    void GetSelection(std::vector<RptGrp>& groups) const override;
    bool DeleteSelection() override;
    bool CanCut() const override;
    bool CanPaste() const override;

    // Null until the view has its document.
    PageLayoutEditor* Editor() { return m_editor.get(); }
    // A client point as a point on the page (device units from the page's top left).
    CPoint ToPage(CPoint client) const;
    CPoint ToClient(CPoint page) const;
    // Pastes the clipboard's groups where new groups go.
    void Paste();
    // Adds the groups where new groups go in the edit mode, as one edit that can be undone.
    void PlaceGroups(std::vector<RptGrp> groups);
    // Adds dropped groups with their bounds' top left at a client point, in the area under it when the
    // edit mode shows that area, else in the mode's first; false when nothing was added.
    bool DropGroups(std::vector<RptGrp> groups, CPoint client);

protected:
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnSize(UINT nType, int cx, int cy) override;

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnPaste();
    void OnUpdatePaste(CCmdUI* pCmdUI);
    void OnDelete();
    void OnUpdateDelete(CCmdUI* pCmdUI);
    void OnAlign(UINT id);
    void OnUpdateAlign(CCmdUI* pCmdUI);
    void OnProperties();
    void OnUpdateProperties(CCmdUI* pCmdUI);
    void OnShowReport();
    DECLARE_MESSAGE_MAP()

private:
    // Takes groups dragged from the group tree or another editor of this project (CPgVwDrop.cpp).
    void RegisterDropTarget();
    void UpdateMapping();
    void UpdateScrollSizes();
    void Refresh();
    // Rights checked again on every gesture: the method may have been locked or the user changed.
    void RefreshRights();
    void ApplyMethod(const RptMethod& settings);
    void DrawGrid(CDC* dc, const CRect& page);
    void DrawMargins(CDC* dc);
    void DrawFrames(CDC* dc);
    void DrawGroup(CDC* dc, GroupRef ref);
    void TrackGroup(GroupRef ref, CPoint point);

    std::unique_ptr<PageLayoutEditor> m_editor;
    std::unique_ptr<COleDropTarget> m_dropTarget;
    CSize m_client{1, 1};
};
