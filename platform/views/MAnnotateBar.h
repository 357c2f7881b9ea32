// The annotation bar of the review-side windows. Each such window has one; the window in front lends
// its bar to the others (m_pAnnotateBar), so that a note typed in one shows in all of them.
#pragma once

#include <base/ui/MDialogBar.h>

class MAnnotateBar : public MDialogBar
{
    DECLARE_DYNAMIC(MAnnotateBar)
public:
    MAnnotateBar();
    ~MAnnotateBar() override;

    // Makes the bar from its template along the frame's `style` side.
    BOOL Create(CWnd* pParentWnd, UINT nStyle, UINT nID);

    // The bar of the review-side window in front; null when none is.
    static MAnnotateBar* m_pAnnotateBar;
    // The annotation the next click on a plot places; 0 places none, so that the click picks instead.
    static int m_eAnnotateType;
};
