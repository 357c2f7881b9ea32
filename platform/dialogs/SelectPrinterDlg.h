// Asks for one of the printers this computer can print to, the preset one selected. OK answers the
// choice through GetPrinter; without any printer the dialog says so and ends with IDCANCEL.
#pragma once

#include <base/ui/MDialog.h>
#include <framework/ui/windows/CListBox.h>

class SelectPrinterDlg : public MDialog
{
public:
    explicit SelectPrinterDlg(const CString& preset, CWnd* parent = nullptr);

    const CString& GetPrinter() const { return m_printer; }
    CListBox& GetList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CListBox m_list;
    CString m_printer;
};
