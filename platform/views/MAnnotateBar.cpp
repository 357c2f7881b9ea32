/*
 * Creates the annotation bar from its dialog template and withdraws it from the shared pointer on
 * destruction.
 */
#include "MAnnotateBar.h"

#include <resources/plots_ids.h>

IMPLEMENT_DYNAMIC(MAnnotateBar, MDialogBar)

MAnnotateBar* MAnnotateBar::m_pAnnotateBar = nullptr;
int MAnnotateBar::m_eAnnotateType = 0;

MAnnotateBar::MAnnotateBar() = default;

MAnnotateBar::~MAnnotateBar()
{
    // Another window's bar may hold the pointer by now, and that one must stay.
    if (m_pAnnotateBar == this)
        m_pAnnotateBar = nullptr;
}

BOOL MAnnotateBar::Create(CWnd* pParentWnd, UINT nStyle, UINT nID)
{
    return MDialogBar::Create(pParentWnd, IDD_ANNOTATE_BAR, nStyle, nID);
}
