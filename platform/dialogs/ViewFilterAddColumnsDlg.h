// Asks which fields of a view filter's table to add as columns: the fields the filter does not show yet,
// listed by name; several may be chosen, and a double click adds the one clicked. The chosen fields
// leave through GetChosen.
#pragma once

#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CListCtrl.h>
#include <vector>

class ViewFilter;

class ViewFilterAddColumnsDlg : public CDialog
{
public:
    ViewFilterAddColumnsDlg(const ViewFilter& filter, CWnd* parent);

    // The field ids chosen, in the order the list shows them.
    const std::vector<int>& GetChosen() const { return m_chosen; }
    CListCtrl& GetList() { return m_list; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFieldDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<int> m_offered; // field ids, by name
    std::vector<CString> m_names;
    std::vector<int> m_chosen;
    CListCtrl m_list;
};
