// A page of the suite's property sheets and wizards. Over CPropertyPage: the help topic of the page, and
// the sheet as an MPropertySheet.
#pragma once

#include <framework/ui/windows/CPropertyPage.h>

class MPropertySheet;

class MPropertyPage : public CPropertyPage
{
    DECLARE_DYNAMIC(MPropertyPage)
public:
    explicit MPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    ~MPropertyPage() override;

    // The sheet when it is an MPropertySheet, else null.
    MPropertySheet* GetMSheet() const;

    void SetHelpID(UINT nIDHelp) { m_nIDHelp = nIDHelp; }
    UINT GetHelpID() const { return m_nIDHelp != 0 ? m_nIDHelp : m_nIDTemplate; }
};
