// What the laboratory's manage dialogs share: a list of projects, users or systems, one row each, beside
// the buttons that act on them. The list is read again after every change, the row worked on stays
// chosen, and the buttons follow the chosen row.
#pragma once

#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CListCtrl.h>
#include <resources/Resources.h>
#include <vector>

struct NMHDR;
class ProjectContext;

class ManageListDlg : public CDialog
{
public:
    // True when someone is logged on to the laboratory database; else the user is told, and false.
    static bool SomeoneLoggedOn();

    // The row of `name` (first column, any case), or -1.
    int FindRow(const CString& name) const;
    void ChooseRow(int row);
    // The chosen row, or -1.
    int ChosenRow() const;
    int RowCount() const { return m_list.GetItemCount(); }
    CString RowText(int row, int column) const { return m_list.GetItemText(row, column); }

protected:
    struct Column
    {
        kw::res::StringId title;
        int width;
    };
    using Rows = std::vector<std::vector<CString>>;

    ManageListDlg(UINT templateId, std::vector<Column> columns);

    // Reads the objects again and gives one row of texts each, in the order of the objects; 0 or a status.
    virtual int ReadRows(ProjectContext& context, Rows& rows) = 0;
    // Enables the buttons for the chosen row (-1: none).
    virtual void UpdateButtons(int row) = 0;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the list again and chooses the row of `name` (the first row when it is not there).
    void Refill(const CString& name = CString());
    void EnableButton(int id, bool enable);
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<Column> m_columns;
    CListCtrl m_list;
};
