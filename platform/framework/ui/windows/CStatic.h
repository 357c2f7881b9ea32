// A static text. Its "&" marks an access key that focuses the next control, as in Win32 dialogs.
#pragma once

#include <framework/ui/windows/CWnd.h>

// Shows the text as it is: no access key.
inline constexpr DWORD SS_NOPREFIX = 0x0080u;

class CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)
public:
    BOOL Create(const char* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
    // The control the access key focuses: the next enabled, visible sibling that is not a label.
    CWnd* GetAccessKeyTarget() const;

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;
    void ApplyWindowText() override;
};

namespace kw::ui {
// The text as shown without access keys: "&" marks go, "&&" becomes "&".
CString stripMnemonics(const CString& text);
} // namespace kw::ui
