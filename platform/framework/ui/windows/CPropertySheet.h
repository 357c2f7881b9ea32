// A property sheet: pages under tabs with OK, Cancel and Apply (12321), or, in wizard mode, one page
// at a time with Back (12323), Next (12324), Finish (12325) and Cancel. DoModal answers IDOK or
// IDCANCEL, a wizard ID_WIZFINISH or IDCANCEL. Pages are made when first shown and stay until the
// sheet closes; the sheet does not own the page objects.
#pragma once

#include <framework/ui/windows/CDialog.h>
#include <memory>
#include <vector>

class CPropertyPage;
class CTabCtrl;
class CButton;

inline constexpr DWORD PSWIZB_BACK = 0x1;
inline constexpr DWORD PSWIZB_NEXT = 0x2;
inline constexpr DWORD PSWIZB_FINISH = 0x4;
inline constexpr DWORD PSWIZB_DISABLEDFINISH = 0x8;

inline constexpr DWORD PSH_NOAPPLYNOW = 0x80;
inline constexpr DWORD PSH_WIZARD = 0x20;

// The id of the sheet's tab strip
inline constexpr UINT AFX_IDC_TAB_CONTROL = 0x3020;

struct PROPSHEETHEADER
{
    DWORD dwFlags = 0;
};

class CPropertySheet : public CDialog
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(const char* pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    using CDialog::Create;
    // Makes the sheet a child window of pParentWnd (dwStyle holds WS_CHILD): the tabs and the pages,
    // without buttons; its owner places it and asks the pages for their data. Add the pages first.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle = 0);
    bool IsChildSheet() const { return (m_childStyle & WS_CHILD) != 0; }

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(const CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_nActive; }
    // Leaves the current page (it may refuse) and shows the given one (it may refuse too).
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(const char* lpszText);
    CTabCtrl* GetTabControl() const { return m_pTab; }

    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
    void SetWizardButtons(DWORD dwFlags);
    void SetFinishText(const char* lpszText);

    // What the buttons do, callable by code as by a click.
    void PressNext();
    void PressBack();
    void PressFinish();
    void PressApply();

    PROPSHEETHEADER m_psh;

    // Enables Apply while any page is modified.
    void UpdateApplyButton();

protected:
    BOOL CreateDialogWindow(CWnd* pOwner) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnWizBack() { PressBack(); }
    void OnWizNext() { PressNext(); }
    void OnWizFinish() { PressFinish(); }
    void OnApplyNow() { PressApply(); }
    DECLARE_MESSAGE_MAP()

private:
    // Shows page nPage without asking the current one; FALSE when the page refuses.
    BOOL ShowPage(int nPage);
    // Moves from the current page in the given direction from target, skipping refusing pages.
    BOOL Travel(int target, int direction);
    // Gives a wizard's shown page the keyboard unless one of the page's own controls has it.
    void FocusShownWizardPage(CPropertyPage& page);
    int PageIndexOfTemplate(UINT nIDTemplate) const;
    bool ApplyAll();
    CButton* AddButton(UINT nID, const char* text);

    std::vector<CPropertyPage*> m_pages;
    int m_nActive = -1;
    UINT m_nStartPage = 0;
    CTabCtrl* m_pTab = nullptr;
    std::vector<std::unique_ptr<CWnd>> m_controls; // the tab strip and the buttons
    CRect m_pageRect;
    DWORD m_dwWizButtons = PSWIZB_BACK | PSWIZB_NEXT;
    bool m_bSettingTab = false;
    DWORD m_childStyle = 0;
};
