// Dialog data exchange: DoDataExchange moves values between member variables and controls in either
// direction. On the way in (m_bSaveAndValidate), a value that does not parse or fails a limit shows
// the message, puts the focus on the control concerned and Fail() throws CUserException, which
// UpdateData turns into FALSE so the dialog stays open.
#pragma once

#include <framework/ui/windows/CWnd.h>

class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // The control with nIDC; the one later failures point at. A missing control is a program fault.
    CWnd* PrepareCtrl(int nIDC);
    CWnd* PrepareEditCtrl(int nIDC);
    // Moves the focus to the last prepared control (selecting an edit's text) and throws.
    [[noreturn]] void Fail();

    CWnd* m_pLastCtrl = nullptr;
    bool m_bEditLastControl = false;
};

// Text: strings and numbers. Numbers that do not parse show the framework's message.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
// Check box: 0 or 1.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Radio group starting at nIDC: the index of the checked button in the group, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// Combo text: out, the selected item's (or the field's) text; in, selects the first item beginning
// with the value (or, for a drop-down, puts it in the field).
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// Binds a member control object to the template's control with nIDC (once).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Validation, after the DDX_ call for the same control.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
