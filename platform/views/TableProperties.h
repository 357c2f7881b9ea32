// The table properties dialog: the user picks which columns a table shows, in which order, how wide,
// under which heading and with how many decimals, and by which column the rows are sorted. It works
// on a copy of the layout; the table takes the copy only when the user presses OK.
#pragma once

#include <base/data/FieldDefs.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CListCtrl.h>
#include <views/DefTable.h>

class CDataExchange;

class TableProperties : public CDialog
{
public:
    // With `offersCriteria` the user can also switch the table's criteria columns on and off.
    TableProperties(const DefTable& def, const FieldDefs& fields, CWnd* pParentWnd = nullptr,
                    bool offersCriteria = false);

    // The layout as the user left it; the one given until OK was pressed.
    const DefTable& GetDefTable() const { return m_def; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The user selected another column in the list.
    void OnColumnChanged(const NMLISTVIEW& change);
    void OnMoveUp() { moveCurrent(-1); }
    void OnMoveDown() { moveCurrent(+1); }
    DECLARE_MESSAGE_MAP()

private:
    const FieldDef& fieldOf(const ColDef& col) const;
    bool takesDecimals(const ColDef& col) const;
    // The controls below the list show the column at m_current.
    void showColumn();
    // Takes the controls' values into the column at m_current; on a bad value tells the user, puts the
    // focus on the field and throws CUserException through pDX.
    void takeColumn(CDataExchange* pDX);
    bool tryTakeColumn();
    void fillRow(int index);
    // Selects the list's row `index` alone; selectRow also shows its column.
    void markRow(int index);
    void selectRow(int index);
    void moveCurrent(int step);

    DefTable m_def;
    FieldDefs m_fields;
    CListCtrl m_list;
    CComboBox m_sort;
    int m_current = -1;
    bool m_offersCriteria;
};
