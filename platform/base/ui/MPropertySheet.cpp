/*
 * Adds the option of a sheet without its standard buttons, applied once during initialisation.
 * HideStandardButtons must therefore be called before the sheet opens.
 */
#include <base/ui/MPropertySheet.h>
#include <resources/common_ids.h>

IMPLEMENT_DYNAMIC(MPropertySheet, CPropertySheet)

MPropertySheet::MPropertySheet() = default;

MPropertySheet::MPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
}

MPropertySheet::MPropertySheet(const char* pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
}

MPropertySheet::~MPropertySheet() = default;

BOOL MPropertySheet::OnInitDialog()
{
    // The base goes first, so the buttons it sets up can be found below.
    const BOOL result = CPropertySheet::OnInitDialog();
    if (m_bHideButtons) {
        for (const UINT id : {UINT(IDOK), UINT(IDCANCEL), UINT(ID_APPLY_NOW), UINT(ID_HELP)}) {
            // A button the sheet does not have is skipped.
            if (CWnd* button = GetDlgItem(static_cast<int>(id))) {
                button->EnableWindow(FALSE);
                button->ShowWindow(SW_HIDE);
            }
        }
    }
    return result;
}
