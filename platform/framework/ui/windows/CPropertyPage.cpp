/*
 * Gives a page its caption, its window and default answers to the sheet's calls. CreatePage makes
 * the window, fills it from the template and sends WM_INITDIALOG; the defaults let the user move
 * on, except that OnKillActive depends on UpdateData. OnOK clears the changed mark that
 * SetModified sets.
 */
#include "CPropertyPage.h"

#include "CPropertySheet.h"

#include <QWidget>
#include <resources/Resources.h>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate, nullptr)
{
    // An explicit caption wins; otherwise the template's own caption is used, if the template
    // exists.
    if (nIDCaption != 0) {
        m_strCaption = Resources::string(kw::res::StringId(nIDCaption));
    } else if (const kw::res::DialogResource* tpl = Resources::dialog(kw::res::DialogId(nIDTemplate))) {
        m_strCaption = CString(QString::fromUtf8(tpl->caption.data(), static_cast<qsizetype>(tpl->caption.size())));
    }
}

CPropertyPage::~CPropertyPage() = default;

BOOL CPropertyPage::CreatePage(CPropertySheet& sheet, const CRect& rect)
{
    m_pSheet = &sheet;
    if (!CreateEx(0, nullptr, nullptr, WS_CHILD, rect.left, rect.top, rect.Width(), rect.Height(), &sheet,
                  m_nIDTemplate)) {
        return FALSE;
    }
    const kw::res::DialogResource* tpl = Resources::dialog(kw::res::DialogId(m_nIDTemplate));
    if (tpl == nullptr || !CreateFromTemplate(*tpl)) {
        // A window without its controls is of no use, so it is taken down again.
        DestroyWindow();
        return FALSE;
    }
    GetWidget()->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    // The handler of WM_INITDIALOG may destroy the page, so the guard is tested before the member
    // m_hWnd is read.
    const Guard self(this);
    SendMessage(WM_INITDIALOG, 0, 0);
    return self && m_hWnd != nullptr;
}

BOOL CPropertyPage::OnSetActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnOK()
{
    m_bModified = false;
}

void CPropertyPage::OnCancel() {}

void CPropertyPage::OnReset()
{
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    m_bModified = bChanged != FALSE;
    if (m_pSheet != nullptr) {
        m_pSheet->UpdateApplyButton();
    }
}

BOOL CPropertyPage::PreTranslateMessage(MSG*)
{
    return FALSE; // Enter and Escape belong to the sheet
}
