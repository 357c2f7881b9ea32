// The review's method-set option: take the method set the data were acquired with, a named stored one,
// or keep the review's own; and whether an injection is processed as soon as it is shown.
#pragma once

#include <base/ui/MDialog.h>
#include <framework/core/CString.h>

class CComboBox;

class MethodSetOptionDlg : public MDialog
{
public:
    MethodSetOptionDlg(int mode, const CString& name, BOOL processOnSelect);

    int m_nMode;
    CString m_name;
    int m_bProcessOnSelect;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The name is only asked for the named method set.
    void UpdateControls();

    DECLARE_MESSAGE_MAP()

private:
    CComboBox* nameCombo() const;
};
