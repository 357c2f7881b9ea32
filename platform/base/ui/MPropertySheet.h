// The suite's property sheet (tabs or wizard). Over CPropertySheet: a help topic, and sheets that carry
// their own buttons (or a menu) hide the standard ones.
#pragma once

#include <framework/ui/windows/CPropertySheet.h>

class MPropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(MPropertySheet)
public:
    MPropertySheet();
    explicit MPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit MPropertySheet(const char* pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~MPropertySheet() override;

    // OK, Cancel, Apply and Help of the sheet are hidden (and disabled) once it is up.
    void HideStandardButtons(BOOL bHide = TRUE) { m_bHideButtons = bHide; }

    void SetHelpID(UINT nIDHelp) { m_nIDHelp = nIDHelp; }
    UINT GetHelpID() const { return m_nIDHelp; }

protected:
    BOOL OnInitDialog() override;

private:
    BOOL m_bHideButtons = FALSE;
};
