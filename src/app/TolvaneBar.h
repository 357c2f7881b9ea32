// The navigation bar of Kestrawn's main frame: the links of MFolderBar plus the project and user fields
// and the pictures of the review and help buttons.
#pragma once

#include "MFolderBar.h"

class TolvaneBar : public MFolderBar
{
    DECLARE_DYNAMIC(TolvaneBar)
public:
    TolvaneBar();
    ~TolvaneBar() override;

    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    void OnUpdateProject(CCmdUI* pCmdUI);
    void OnUpdateUser(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
