// The table of peaks under a wizard page's preview plot. The page (its parent) hears of a selected row
// and deletes the selected rows on the Delete key unless a cell is being edited; a refused edit is said
// in a message box. Each page's table adds what its cells take.
#pragma once

#include <framework/ui/windows/MessageMap.h>
#include <views/TableControl.h>

// What a page holding a WizardPeakTable does for it.
class WizardPeakTablePage
{
public:
    virtual void RowSelected(int row) = 0;
    virtual void DeleteSelectedRows() = 0;

protected:
    ~WizardPeakTablePage() = default;
};

class WizardPeakTable : public TableControl
{
public:
    void RowSelected(int row) override;
    void ShowRefusal(const CString& reason) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    // Registers `Table` as the window class `className` that the page's dialog template names.
    template <class Table>
    static void Register(const char* className)
    {
        AfxRegisterControlClass(className, [] {
            auto* control = new Table;
            control->SetSelfDeleting();
            return static_cast<CWnd*>(control);
        });
    }

    DECLARE_MESSAGE_MAP()

private:
    WizardPeakTablePage* PeakPage() const;
};
