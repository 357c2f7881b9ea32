// The group tree of the report method editor, beside the page: the kinds of group, and under each the
// group definitions stored in the project. The user adds a definition to the page (Enter, double click,
// a drag that always copies), stores pasted groups as definitions under names of their own, renames
// definitions by editing their labels, and deletes them after a question. The report frame is found
// through this view.
#pragma once

#include "CRptVw.h"
#include <framework/ui/windows/CTreeCtrl.h>
#include <memory>
#include <vector>

class DrawDef;
class SearchDlg;

class CGrpVw : public CRptVw
{
    DECLARE_DYNCREATE(CGrpVw)
public:
    static constexpr UINT kTreeId = 22425;

    CGrpVw();
    ~CGrpVw() override;

    void OnDraw(CDC* pDC) override;
    void GetSelection(std::vector<RptGrp>& groups) const override;
    bool DeleteSelection() override { return DeleteDefinition(true); }
    bool CanCut() const override;
    bool CanPaste() const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CTreeCtrl& Tree() { return m_tree; }
    // Reads the stored definitions again and fills the tree with them.
    void RebuildTree();
    // The item holding the stored definition of that name (without regard to case), or null.
    HTREEITEM FindStoredItem(const CString& name) const;
    // The stored definition an item holds, or null.
    DrawDef* StoredDefinition(HTREEITEM item) const;
    // Places a group built from the selected stored definition on the page.
    bool AddSelectedAsGroup();
    // Stores each definition under its name, or under the first free name made from it, and shows it
    // in the tree; the definitions that were stored (with their final names).
    std::vector<CString> StoreDefinitions(std::vector<DrawDef> definitions);
    // Gives the item's stored definition the typed name; true when it has it now.
    bool RenameDefinition(HTREEITEM item, const CString& typed);
    // Deletes the selected stored definition, after the question when `ask`.
    bool DeleteDefinition(bool ask);
    // Empties the project's table of stored definitions (administrators only, after the question).
    bool PurgeStoredDefinitions();
    // Starts editing the selected definition's label.
    void BeginRename();
    // Shows the find dialog, made on first use; it lives as long as the view.
    void ShowFindDialog();
    SearchDlg* FindDialog() const { return m_findDialog.get(); }

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnPaste();
    void OnUpdatePaste(CCmdUI* pCmdUI);
    void OnDelete();
    void OnUpdateDelete(CCmdUI* pCmdUI);
    void OnRename();
    void OnUpdateRename(CCmdUI* pCmdUI);
    void OnAdd();
    void OnUpdateAdd(CCmdUI* pCmdUI);
    void OnExpandAll();
    void OnCollapseAll();
    void OnRebuild();
    void OnUpdateTreeCommand(CCmdUI* pCmdUI);
    void OnFind();
    DECLARE_MESSAGE_MAP()

private:
    void InsertDefinition(const DrawDef& definition);
    void ExpandAll(UINT code);
    bool MayChangeDefinitions() const;

    CTreeCtrl m_tree;
    bool m_labelEditing = false;
    std::unique_ptr<SearchDlg> m_findDialog;
};
