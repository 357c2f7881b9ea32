// Chooses one field from a tree of the fields offered: OK (or a double click on a field) takes the
// selected field's name; a group's node is no choice, and OK stays grey on it.
#pragma once

#include <base/ui/MDialog.h>
#include <vector>
#include <views/RptFieldTree.h>

class SelectFieldDlg : public MDialog
{
public:
    SelectFieldDlg(std::vector<RptFieldTree::Group> groups, CWnd* parent = nullptr);

    // The chosen field's name; empty while no field is selected.
    CString m_fieldName;
    RptFieldTree& Tree() { return m_tree; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void OnSelChanged(NMHDR* notify, LRESULT* result);
    void OnDoubleClick(NMHDR* notify, LRESULT* result);
    void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    std::vector<RptFieldTree::Group> m_groups;
    RptFieldTree m_tree;
};
