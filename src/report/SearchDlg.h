// Finds a stored group definition in the group tree by the beginning of its name, in any letter case.
// It stays open beside the tree: typing keeps the selection on the first match from the selected item
// on, Find Next goes on after it, and at the tree's end the user chooses whether to go on from the top.
#pragma once

#include <base/ui/MDialog.h>

class CTreeCtrl;

class SearchDlg : public MDialog
{
public:
    // Made with Create(IDD_GROUP_FIND), without a parent.
    explicit SearchDlg(CTreeCtrl* tree);

    // The first stored definition from `start` on (the root for null) whose name begins with `text`,
    // asking at the tree's end whether to go on from the top; null when the user declines.
    HTREEITEM FindItem(const CString& text, HTREEITEM start) const;
    // Selects what FindItem finds from `start` for the current text.
    void SelectMatch(HTREEITEM start);
    const CString& Text() const { return m_text; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    void OnTextChange();
    void OnFindNext();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateFindButton();

    CTreeCtrl* m_tree;
    CString m_text;
};
