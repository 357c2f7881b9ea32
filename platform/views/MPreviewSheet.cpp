/*
 * Runs a property sheet whose four standard pages edit one shared definition in place. With a
 * preview target set, Apply is handled here: the pages' values are taken first, then the target is
 * sent the definition. Without one, commands go to the base sheet unchanged.
 */
#include "MPreviewSheet.h"

#include "DrawDef2D.h"

#include <framework/ui/windows/CPropertyPage.h>
#include <resources/common_ids.h>

IMPLEMENT_DYNAMIC(MPreviewSheet, MPropertySheet)

MPreviewSheet::MPreviewSheet(UINT nIDCaption, CWnd* parent, DrawDef2D& def, int previewMode)
    : MPropertySheet(nIDCaption, parent), m_def(def), m_previewMode(previewMode), m_scale(def), m_display(def),
      m_colours(def), m_fonts(def)
{
    // The pages are members added by address, so they live exactly as long as the sheet; removing
    // one does not destroy it.
    AddPage(&m_scale);
    AddPage(&m_display);
    AddPage(&m_colours);
    AddPage(&m_fonts);
}

bool MPreviewSheet::TakeActivePage()
{
    CPropertyPage* page = GetActivePage();
    // OnKillActive is the page's chance to refuse invalid input; OnOK must not run after a
    // refusal.
    if (page == nullptr || !page->OnKillActive())
        return false;
    page->OnOK();
    return true;
}

BOOL MPreviewSheet::OnInitDialog()
{
    const BOOL result = MPropertySheet::OnInitDialog();
    enableApply();
    return result;
}

void MPreviewSheet::enableApply()
{
    if (m_previewTarget == nullptr)
        return;
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
        apply->EnableWindow(TRUE);
}

BOOL MPreviewSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_previewTarget == nullptr || LOWORD(wParam) != UINT(ID_APPLY_NOW) || HIWORD(wParam) != BN_CLICKED)
        return MPropertySheet::OnCommand(wParam, lParam);
    PressApply();
    enableApply();
    // SendMessage returns only when the target has handled the message, so the pointer to m_def
    // need not outlast the call.
    m_previewTarget->SendMessage(kPreviewDefinition, 0, reinterpret_cast<LPARAM>(&m_def));
    return TRUE;
}
