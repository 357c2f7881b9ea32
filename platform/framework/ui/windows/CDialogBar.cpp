#include "CDialogBar.h"

#include "CCmdUI.h"
#include "CFrameWnd.h"
#include "DialogTemplateBuilder.h"

#include <resources/Resources.h>

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

namespace {

constexpr UINT kButtonSetCheck = 0x00F1;

// The update handlers' view of one control of the bar.
class CDialogBarCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        if (m_pOther->IsWindowEnabled() != bOn) {
            m_pOther->EnableWindow(bOn);
        }
    }
    void SetCheck(int nCheck) override
    {
        m_pOther->SendMessage(kButtonSetCheck, static_cast<WPARAM>(nCheck));
    }
    void SetText(const char* lpszText) override
    {
        if (m_pOther->GetWindowTextValue() != lpszText) {
            m_pOther->SetWindowText(lpszText);
        }
    }
};

} // namespace

CDialogBar::CDialogBar() = default;
CDialogBar::~CDialogBar() = default;

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    const kw::res::DialogResource* tpl = Resources::dialog(kw::res::DialogId(nIDTemplate));
    if (tpl == nullptr || !CreateBar(pParentWnd, nStyle, nID)) {
        return FALSE;
    }
    SetWindowText(CString(std::string(tpl->caption)));
    CSize size;
    const bool made = kw::ui::CreateDialogControls(*this, *tpl, &size);
    m_sizeDefault = size;
    if (!made) {
        DestroyWindow();
        return FALSE;
    }
    // A dialog bar shows from its creation on, whatever its style says; its frame hides it if need be.
    ShowWindow(SW_SHOWNA);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (bStretch) {
        return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
    }
    return m_sizeDefault;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    // Controls without an update handler keep their state: a bar's edits and lists work on their own.
    // A handler may destroy controls: each is reached through a guard taken before any handler ran.
    std::vector<Guard> controls;
    for (CWnd* control : Children()) {
        controls.emplace_back(control);
    }
    CDialogBarCmdUI state;
    state.m_nIndexMax = static_cast<UINT>(controls.size());
    for (const Guard& guard : controls) {
        CWnd* control = guard.get();
        const int id = control != nullptr && control->m_hWnd != nullptr ? control->GetDlgCtrlID() : 0;
        if (id > 0 && id != 0xFFFF) { // static texts have no command
            state.m_pOther = control;
            state.m_nID = static_cast<UINT>(id);
            state.DoUpdate(pTarget, FALSE);
        }
        ++state.m_nIndex;
    }
}

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The bar's own handlers first, then the owner's, as for a control in a dialog.
    if (CControlBar::OnCommand(wParam, lParam)) {
        return TRUE;
    }
    if (CWnd* owner = GetOwner(); owner != nullptr) {
        owner->SendMessage(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

BOOL CDialogBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CControlBar::OnNotify(wParam, lParam, pResult)) {
        return TRUE;
    }
    if (CWnd* owner = GetOwner()) {
        *pResult = owner->SendMessage(WM_NOTIFY, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}
