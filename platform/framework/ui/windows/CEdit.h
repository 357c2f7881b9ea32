// An edit field: one line (QLineEdit) or several (ES_MULTILINE). Typing sends EN_CHANGE; losing the
// focus sends EN_KILLFOCUS. Text set by code sends nothing.
#pragma once

#include <framework/ui/windows/CWnd.h>

class CEdit : public CWnd
{
    DECLARE_DYNAMIC(CEdit)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Selects characters nStart up to nEnd; nEnd -1 means to the end, nStart -1 removes the selection.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(const char* lpszNewText, BOOL bCanUndo = FALSE);
    // The most characters the user may type; 0 lifts the limit.
    void LimitText(int nChars = 0);
    int GetLimitText() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    BOOL IsMultiline() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;
    void ApplyWindowText() override;

private:
    void OnUserEdit(const QString& text);
    bool m_bSetting = false;
    int m_nLimit = 0;
};
