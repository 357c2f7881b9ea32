// Asks about one copied method or view filter whose name the target project already has: replace it, replace
// it and all that follow, keep the project's, keep the project's for all that follow, or stop the paste
// (also Escape and closing). The answers are MethodNameChoice's; without the to-all permission the
// "all" answer is not offered.
#pragma once

#include <base/ui/MDialog.h>

class SelectMethodToBeCopied : public MDialog
{
    DECLARE_DYNCREATE(SelectMethodToBeCopied)
public:
    SelectMethodToBeCopied();
    SelectMethodToBeCopied(CWnd* pParent, const CString& text, int allowToAll);

    CString m_text;
    int m_allowToAll = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

    DECLARE_MESSAGE_MAP()

private:
    void OnReplace();
    void OnReplaceAll();
    void OnKeep();
    void OnKeepAll();
};
