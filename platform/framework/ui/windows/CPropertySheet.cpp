/*
 * Shows a set of dialog pages one at a time inside one window, either under a tab strip with OK,
 * Cancel and Apply or as a wizard. CreateDialogWindow sizes the window and builds its controls,
 * then OnInitDialog shows the start page. Page changes end in ShowPage, which creates a page's
 * window on first use and moves m_nActive; callers that leave a page ask its OnKillActive first. A
 * page can refuse to be left, to be shown, or to apply its data, and the sheet then stays open.
 * m_bSettingTab marks tab changes made by code, so that OnNotify reacts to the user's own.
 */
#include "CPropertySheet.h"

#include "AfxIds.h"
#include "CButton.h"
#include "CPropertyPage.h"
#include "CTabCtrl.h"
#include "ControlNotify.h"
#include "ControlStyles.h"
#include "DialogTemplateBuilder.h"

#include <QTabBar>
#include <QWidget>
#include <resources/Resources.h>

IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
ON_COMMAND(ID_WIZBACK, &CPropertySheet::OnWizBack)
ON_COMMAND(ID_WIZNEXT, &CPropertySheet::OnWizNext)
ON_COMMAND(ID_WIZFINISH, &CPropertySheet::OnWizFinish)
ON_COMMAND(ID_APPLY_NOW, &CPropertySheet::OnApplyNow)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() = default;

// No dialog template is named (id 0), since CreateDialogWindow builds the controls itself.
// iSelectPage is just stored here, because no pages exist yet; OnInitDialog limits it to the pages
// added by then.
CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CDialog(0, pParentWnd), m_nStartPage(iSelectPage)
{
    m_strText = Resources::string(kw::res::StringId(nIDCaption));
}

CPropertySheet::CPropertySheet(const char* pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CDialog(0, pParentWnd), m_nStartPage(iSelectPage)
{
    m_strText = pszCaption;
}

CPropertySheet::~CPropertySheet()
{
    // The window goes while m_pages and m_controls still exist; by the time the base destructor
    // runs, these members are already destroyed.
    if (m_hWnd != nullptr) {
        DestroyWindow();
    }
}

// The page pointer is stored without taking ownership, so the page must outlive its stay in the
// sheet. On an open sheet the tab goes in at count - 1, because the page is already in m_pages,
// and tab and page indexes stay equal.
void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    m_pages.push_back(pPage);
    if (m_hWnd != nullptr && m_pTab != nullptr) {
        const kw::ui::ProgrammaticChange change(m_bSettingTab);
        m_pTab->InsertItem(GetPageCount() - 1, pPage->GetCaption());
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    const int index = GetPageIndex(pPage);
    if (index >= 0) {
        RemovePage(index);
    }
}

// Takes the page out and keeps m_nActive on the page that is showing. An index out of range is
// ignored, and the page object itself is not deleted.
void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount()) {
        return;
    }
    CPropertyPage* page = m_pages[static_cast<size_t>(nPage)];
    // A neighbour is shown before the active page goes, so the sheet is not left blank. The page
    // before it is chosen, or page 1 when page 0 leaves.
    if (nPage == m_nActive && m_hWnd != nullptr && GetPageCount() > 1) {
        ShowPage(nPage == 0 ? 1 : nPage - 1);
    }
    if (page->m_hWnd != nullptr) {
        page->DestroyWindow();
    }
    m_pages.erase(m_pages.begin() + nPage);
    // Pages behind the removed one move down by one. Removing active page 0 of 3 first shows page
    // 1, which becomes index 0 here; removing the sole page takes m_nActive from 0 to -1, meaning
    // no active page.
    if (m_nActive > nPage || m_nActive >= GetPageCount()) {
        --m_nActive;
    }
    if (m_pTab != nullptr) {
        const kw::ui::ProgrammaticChange change(m_bSettingTab);
        m_pTab->DeleteItem(nPage);
        m_pTab->SetCurSel(m_nActive);
    }
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

// Answers -1 for a page not in the sheet; RemovePage and SetActivePage rely on that to reject it.
int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it != m_pages.end() ? static_cast<int>(it - m_pages.begin()) : -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(m_nActive);
}

// Turns a page's answer from OnWizardNext or OnWizardBack into an index. If two pages share a
// template id the first one wins, and -1 means no page has it.
int CPropertySheet::PageIndexOfTemplate(UINT nIDTemplate) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_pages[static_cast<size_t>(i)]->GetTemplateID() == nIDTemplate) {
            return i;
        }
    }
    return -1;
}

void CPropertySheet::SetTitle(const char* lpszText)
{
    SetWindowText(lpszText);
}

// Creates the button with an empty rectangle, so the caller must place it. m_controls owns it, and
// the returned pointer stays valid until that list is cleared; a failed creation returns null and
// leaves nothing behind.
CButton* CPropertySheet::AddButton(UINT nID, const char* text)
{
    auto button = std::make_unique<CButton>();
    if (!button->Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, nID)) {
        return nullptr;
    }
    button->GetWidget()->setFocusPolicy(Qt::StrongFocus);
    CButton* raw = button.get();
    m_controls.push_back(std::move(button));
    return raw;
}

BOOL CPropertySheet::CreateDialogWindow(CWnd* pOwner)
{
    // Copied before the window is made, so the title set afterwards is the one held on entry.
    const CString caption = m_strText;
    if (IsChildSheet()) {
        // WS_VISIBLE is held back so that the child sheet does not appear half built; Create shows
        // it once the first page is in place.
        if (!CreateEx(0, nullptr, nullptr, m_childStyle & ~WS_VISIBLE, 0, 0, 0, 0, pOwner, 0)) {
            return FALSE;
        }
    } else if (!CDialog::CreateDialogWindow(pOwner)) {
        return FALSE;
    }
    SetWindowText(caption);
    m_controls.clear();
    // The page area holds the largest page.
    CSize pageSize(200, 100);
    // Template sizes are in dialog units, so each is mapped to pixels before comparing. Width and
    // height are maximised separately: pages of 300x100 and 200x180 pixels give an area of
    // 300x180. A page without a template resource leaves the size as it is.
    for (CPropertyPage* page : m_pages) {
        if (const kw::res::DialogResource* tpl = Resources::dialog(kw::res::DialogId(page->GetTemplateID()))) {
            RECT r{0, 0, tpl->cx, tpl->cy};
            AfxMapDialogRect(*this, r);
            pageSize.cx = std::max<int>(pageSize.cx, r.right);
            pageSize.cy = std::max<int>(pageSize.cy, r.bottom);
        }
    }
    RECT buttonDlu{0, 0, 50, 14};
    AfxMapDialogRect(*this, buttonDlu);
    const CSize buttonSize(buttonDlu.right, buttonDlu.bottom);
    const int margin = 7;
    int top = margin;
    if (!IsWizard()) {
        auto tab = std::make_unique<CTabCtrl>();
        tab->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), this, AFX_IDC_TAB_CONTROL);
        for (CPropertyPage* page : m_pages) {
            // Inserting a tab can change the selection, which must not be taken for a user's
            // choice while no page is shown yet.
            const kw::ui::ProgrammaticChange change(m_bSettingTab);
            tab->InsertItem(tab->GetItemCount(), page->GetCaption());
        }
        const int tabHeight = tab->GetWidget()->sizeHint().height();
        tab->MoveWindow(margin, top, pageSize.cx, tabHeight);
        top += tabHeight + 2;
        // m_pTab only borrows the strip; m_controls takes ownership on the next line, and moving
        // the unique_ptr does not change the address.
        m_pTab = tab.get();
        m_controls.push_back(std::move(tab));
    }
    m_pageRect = CRect(margin, top, margin + pageSize.cx, top + pageSize.cy);
    const int width = pageSize.cx + 2 * margin;
    const int buttonTop = m_pageRect.bottom + margin;
    std::vector<std::pair<UINT, const char*>> buttons;
    // A child sheet ends at the page area, so ID_APPLY_NOW and the other buttons do not exist
    // there. Code that looks them up has to cope with null.
    if (IsChildSheet()) {
        GetWidget()->resize(width, m_pageRect.bottom + margin);
        return TRUE;
    }
    if (IsWizard()) {
        buttons = {{UINT(ID_WIZBACK), "< &Back"}, {UINT(ID_WIZNEXT), "&Next >"}, {UINT(IDCANCEL), "Cancel"}};
    } else {
        buttons = {{UINT(IDOK), "OK"}, {UINT(IDCANCEL), "Cancel"}};
        if ((m_psh.dwFlags & PSH_NOAPPLYNOW) == 0) {
            buttons.emplace_back(UINT(ID_APPLY_NOW), "&Apply");
        }
    }
    // Right-aligns the row with gaps of 4. For width 314, margin 7 and three buttons 75 wide, x
    // starts at 314 - 7 - 3 * 79 + 4 = 74, and the last button ends at 307, one margin from the
    // edge.
    int x = width - margin - static_cast<int>(buttons.size()) * (buttonSize.cx + 4) + 4;
    for (const auto& [id, text] : buttons) {
        if (CButton* b = AddButton(id, text)) {
            b->MoveWindow(x, buttonTop, buttonSize.cx, buttonSize.cy);
        }
        x += buttonSize.cx + 4;
    }
    if (IsWizard()) {
        // Finish shares Next's place and shows only when a page asks for it.
        const QRect g = GetDlgItem(ID_WIZNEXT)->GetWidget()->geometry();
        if (CButton* finish = AddButton(ID_WIZFINISH, "Finish")) {
            finish->MoveWindow(g.x(), g.y(), g.width(), g.height());
            finish->ShowWindow(SW_HIDE);
        }
    } else if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) {
        // Nothing has been edited yet; UpdateApplyButton enables it once a page reports a change.
        apply->EnableWindow(FALSE);
    }
    GetWidget()->resize(width, buttonTop + buttonSize.cy + margin);
    return TRUE;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD)
{
    // Must be set before CreateDialogWindow, which asks IsChildSheet which kind of window to
    // build.
    m_childStyle = dwStyle | WS_CHILD;
    m_pParentWnd = pParentWnd;
    if (!CreateDialogWindow(pParentWnd)) {
        return FALSE;
    }
    // Page code runs during WM_INITDIALOG and may destroy the sheet, so the guard and the handle
    // are both checked before members are used again.
    const Guard self(this);
    SendMessage(WM_INITDIALOG, 0, 0);
    if (!self || m_hWnd == nullptr) {
        return FALSE;
    }
    if ((dwStyle & WS_VISIBLE) != 0) {
        ShowWindow(SW_SHOW);
    }
    return TRUE;
}

BOOL CPropertySheet::OnInitDialog()
{
    // With no active page, ShowPage finds no old page to hide, even when the sheet is opened
    // again.
    m_nActive = -1;
    // A start page of 5 in a sheet of 3 becomes 2. An empty sheet gives -1, for which neither
    // branch shows a page.
    const int first = std::min<int>(static_cast<int>(m_nStartPage), GetPageCount() - 1);
    if (IsWizard()) {
        // Comes before the first page is shown, so that buttons chosen by the page in OnSetActive
        // are not overwritten.
        SetWizardButtons(PSWIZB_NEXT);
        Travel(first, +1);
    } else if (first >= 0) {
        ShowPage(first);
        SetDefID(IDOK);
    }
    return TRUE;
}

BOOL CPropertySheet::ShowPage(int nPage)
{
    CPropertyPage* page = GetPage(nPage);
    if (page == nullptr) {
        return FALSE;
    }
    if (page->m_hWnd == nullptr && !page->CreatePage(*this, m_pageRect)) {
        return FALSE;
    }
    CPropertyPage* old = GetActivePage();
    const int oldIndex = m_nActive;
    // Set before OnSetActive, so a page that asks the sheet for the active page there finds
    // itself. A refusal puts the old index back, and the old page has not been hidden yet.
    m_nActive = nPage;
    if (!page->OnSetActive()) {
        m_nActive = oldIndex;
        return FALSE;
    }
    if (old != nullptr && old != page && old->m_hWnd != nullptr) {
        old->ShowWindow(SW_HIDE);
    }
    page->ShowWindow(SW_SHOW);
    if (IsWizard()) {
        FocusShownWizardPage(*page);
    }
    if (m_pTab != nullptr) {
        const kw::ui::ProgrammaticChange change(m_bSettingTab);
        m_pTab->SetCurSel(nPage);
    }
    return TRUE;
}

void CPropertySheet::FocusShownWizardPage(CPropertyPage& page)
{
    // The sheet is not shown yet while it starts, so "visible" means not hidden within the sheet.
    const auto canTakeFocus = [this](CWnd* wnd) {
        return wnd != nullptr && wnd->IsWindowEnabled() && wnd->GetWidget() != nullptr &&
               wnd->GetWidget()->isVisibleTo(GetWidget());
    };
    if (CWnd* focus = GetFocus(); canTakeFocus(focus)) {
        // Climbs the parents because the focus may sit in a window nested inside one of the page's
        // controls.
        for (CWnd* w = focus; w != nullptr; w = w->GetParent()) {
            if (w == &page) {
                return; // the page chose its field
            }
        }
    }
    // As Win32 wizards do: the page's first field, or on a page without one the default button (Next or
    // Finish), so that Return steps on rather than pressing whatever button came first in the tab order.
    for (CWnd* child : page.Children()) {
        if ((child->GetStyle() & WS_TABSTOP) != 0 && canTakeFocus(child)) {
            page.GotoDlgCtrl(child);
            return;
        }
    }
    if (CWnd* def = GetDlgItem(static_cast<int>(GetDefID())); canTakeFocus(def)) {
        GotoDlgCtrl(def);
    }
}

// Tries target first, then further pages in the same direction until one accepts. If page 2
// refuses on the way forward, page 3 is tried. A target of -1 or past the end shows nothing, and
// the current page stays.
BOOL CPropertySheet::Travel(int target, int direction)
{
    for (int i = target; i >= 0 && i < GetPageCount(); i += direction) {
        if (ShowPage(i)) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount()) {
        return FALSE;
    }
    // Before the window exists the index is only remembered for OnInitDialog; no page is asked.
    if (m_hWnd == nullptr) {
        m_nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    CPropertyPage* current = GetActivePage();
    if (current != nullptr && nPage != m_nActive && !current->OnKillActive()) {
        return FALSE;
    }
    return ShowPage(nPage);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    return SetActivePage(GetPageIndex(pPage));
}

// PressNext, PressBack and PressFinish test the stored flags, so they obey them even when called
// from code. PSWIZB_BACK | PSWIZB_FINISH enables Back, hides Next and makes an enabled Finish the
// default; PSWIZB_DISABLEDFINISH shows Finish greyed in the same place.
void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    m_dwWizButtons = dwFlags;
    CWnd* back = GetDlgItem(ID_WIZBACK);
    CWnd* next = GetDlgItem(ID_WIZNEXT);
    CWnd* finish = GetDlgItem(ID_WIZFINISH);
    if (back == nullptr || next == nullptr || finish == nullptr) {
        return;
    }
    const bool showFinish = (dwFlags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    back->EnableWindow((dwFlags & PSWIZB_BACK) != 0);
    next->EnableWindow((dwFlags & PSWIZB_NEXT) != 0);
    next->ShowWindow(showFinish ? SW_HIDE : SW_SHOW);
    finish->ShowWindow(showFinish ? SW_SHOW : SW_HIDE);
    finish->EnableWindow((dwFlags & PSWIZB_FINISH) != 0);
    SetDefID(showFinish ? ID_WIZFINISH : ID_WIZNEXT);
}

void CPropertySheet::SetFinishText(const char* lpszText)
{
    if (CWnd* finish = GetDlgItem(ID_WIZFINISH)) {
        finish->SetWindowText(lpszText);
        // This replaces the whole flag set, so Back and Next are turned off as well.
        SetWizardButtons(PSWIZB_FINISH);
    }
}

void CPropertySheet::PressNext()
{
    CPropertyPage* page = GetActivePage();
    if (page == nullptr || (m_dwWizButtons & PSWIZB_NEXT) == 0) {
        return;
    }
    // The page answers -1 to stay, 0 for the following page, or the template id of the page to go
    // to. OnKillActive is asked only after it agrees to move, and an unknown id leaves the wizard
    // where it is.
    const LRESULT r = page->OnWizardNext();
    if (r == -1 || !page->OnKillActive()) {
        return;
    }
    const int target = r == 0 ? m_nActive + 1 : PageIndexOfTemplate(static_cast<UINT>(r));
    Travel(target, +1);
}

void CPropertySheet::PressBack()
{
    CPropertyPage* page = GetActivePage();
    if (page == nullptr || (m_dwWizButtons & PSWIZB_BACK) == 0) {
        return;
    }
    const LRESULT r = page->OnWizardBack();
    if (r == -1 || !page->OnKillActive()) {
        return;
    }
    const int target = r == 0 ? m_nActive - 1 : PageIndexOfTemplate(static_cast<UINT>(r));
    Travel(target, -1);
}

void CPropertySheet::PressFinish()
{
    CPropertyPage* page = GetActivePage();
    if (page == nullptr || (m_dwWizButtons & PSWIZB_FINISH) == 0) {
        return;
    }
    // Here OnKillActive comes first, so OnWizardFinish runs only when the page lets itself be
    // left.
    if (!page->OnKillActive() || !page->OnWizardFinish()) {
        return;
    }
    EndDialog(ID_WIZFINISH);
}

// Asks the active page to hand over its data, then applies the pages in order. Pages without a
// window were not opened and are skipped. The first refusal stops the loop and brings that page
// forward; pages before it have already been applied.
bool CPropertySheet::ApplyAll()
{
    CPropertyPage* current = GetActivePage();
    if (current != nullptr && !current->OnKillActive()) {
        return false;
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = m_pages[static_cast<size_t>(i)];
        if (page->m_hWnd != nullptr && !page->OnApply()) {
            ShowPage(i);
            return false;
        }
    }
    UpdateApplyButton();
    return true;
}

void CPropertySheet::PressApply()
{
    ApplyAll();
}

void CPropertySheet::OnOK()
{
    // A child sheet lives as long as its owner: Enter and Escape in a page end nothing.
    if (IsWizard() || IsChildSheet()) {
        return; // Enter in a wizard goes to the default button, never here
    }
    if (ApplyAll()) {
        EndDialog(IDOK);
    }
}

void CPropertySheet::OnCancel()
{
    if (IsChildSheet()) {
        return;
    }
    if (CPropertyPage* page = GetActivePage(); page != nullptr && !page->OnQueryCancel()) {
        return;
    }
    // Only pages that have a window are told to reset, after the active page has agreed to the
    // cancel.
    for (CPropertyPage* page : m_pages) {
        if (page->m_hWnd != nullptr) {
            page->OnReset();
        }
    }
    EndDialog(IDCANCEL);
}

void CPropertySheet::UpdateApplyButton()
{
    CWnd* apply = GetDlgItem(ID_APPLY_NOW);
    if (apply == nullptr) {
        return;
    }
    // Worked out afresh from the created pages, so one page becoming unmodified does not disable
    // Apply while another still has changes.
    const bool modified = std::any_of(m_pages.begin(), m_pages.end(), [](const CPropertyPage* p) {
        return p->m_hWnd != nullptr && p->IsModified();
    });
    apply->EnableWindow(modified);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr != nullptr && hdr->idFrom == AFX_IDC_TAB_CONTROL && hdr->code == TCN_SELCHANGE && m_pTab != nullptr &&
        !m_bSettingTab) {
        // The user chose a tab: the current page may refuse to be left.
        const int wanted = m_pTab->GetCurSel();
        // The strip has already moved to the new tab when this arrives. If the page change is
        // refused, the selection is put back to m_nActive, guarded so that it does not come round
        // here again.
        if (!SetActivePage(wanted)) {
            const kw::ui::ProgrammaticChange change(m_bSettingTab);
            m_pTab->SetCurSel(m_nActive);
        }
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
