// Message boxes: a text with OK, OK/Cancel, Yes/No or Yes/No/Cancel buttons, answered with IDOK, IDYES …
// They are modal dialogs, so tests answer them through the modal hook.
#pragma once

#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/WinTypes.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <vector>

class CMessageBoxWnd : public CDialog
{
    DECLARE_DYNAMIC(CMessageBoxWnd)
public:
    CMessageBoxWnd(CString text, CString caption, UINT nType, UINT nIDHelp, CWnd* pParentWnd = nullptr);

    const CString& GetText() const { return m_text; }
    const CString& GetCaption() const { return m_caption; }
    UINT GetType() const { return m_nType; }
    UINT GetHelpID() const { return m_nIDHelp; }
    // The answers the box offers, in button order.
    const std::vector<int>& GetButtons() const { return m_buttons; }
    // Answers as if the user pressed that button; FALSE (and the box stays) when it has no such button.
    BOOL Answer(int nResult);

protected:
    BOOL CreateDialogWindow(CWnd* pOwner) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;

private:
    CString m_text;
    CString m_caption;
    UINT m_nType;
    std::vector<int> m_buttons;
};

// Shows a message box owned by the innermost running modal window, else the main window; returns the
// answer.
int AfxMessageBox(const char* lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text of a string resource; its help id is the string's id unless one is given.
int AfxMessageBox(kw::res::StringId nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// A format string resource filled with checked arguments (a mismatch shows the raw text and is logged).
template <typename... Args>
int AfxMessageBoxFormat(kw::res::StringId nIDPrompt, UINT nType, UINT nIDHelp, const Args&... args)
{
    return AfxMessageBox(Resources::format(nIDPrompt, args...), nType,
                         nIDHelp == static_cast<UINT>(-1) ? nIDPrompt.value : nIDHelp);
}

// "%1" (and "%2") of a string resource replaced by the texts.
void AfxFormatString1(CString& rString, kw::res::StringId nIDS, const char* lpsz1);
void AfxFormatString2(CString& rString, kw::res::StringId nIDS, const char* lpsz1, const char* lpsz2);
