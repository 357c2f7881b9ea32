// Edits the one number behind a bar button (such as the width of the live plot's time window): a
// prompt and an edit that take the decimals and range of the field definition given. The value changes
// only with OK.
#pragma once

#include <base/ui/MDialog.h>

class FieldDef;

class ButtonEditDlg : public MDialog
{
public:
    ButtonEditDlg(const FieldDef& field, double value, const CString& title, const CString& prompt);

    double Value() const { return m_value; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    const FieldDef& m_field;
    double m_value;
    CString m_title;
    CString m_prompt;
};
