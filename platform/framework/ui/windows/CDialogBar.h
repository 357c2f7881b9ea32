// A bar made from a dialog template: the template's controls along an edge of the frame. The bar's
// caption is the template's; commands of its controls go to the owner frame. The size is the
// template's; bars that size themselves override CalcDynamicLayout.
#pragma once

#include <framework/ui/windows/CControlBar.h>

class CDialogBar : public CControlBar
{
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar();
    ~CDialogBar() override;

    // FALSE when the template does not exist or a control cannot be made.
    virtual BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // The template's size in pixels.
    CSize m_sizeDefault;

protected:
    // Controls report to the owner, as they would to the dialog that holds them.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
