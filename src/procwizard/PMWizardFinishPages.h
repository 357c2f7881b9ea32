// The last page of the wizard: the name page names a new method (or shows the name of the one being
// changed) and the revision page stores a stored method of an audited project as its next revision with a
// comment. Both ask for the signature where the project wants one and store through the review document.
#pragma once

#include "PMWizardPage.h"

#include <base/data/FieldDef.h>
#include <base/data/Password.h>
#include <base/data/SysObjSignOff.h>

class PMWizardFinishPage : public PMWizardPage
{
    DECLARE_DYNAMIC(PMWizardFinishPage)
public:
    explicit PMWizardFinishPage(UINT nIDTemplate);
    LRESULT OnWizardBack() override;
    // The failed signatures counted so far, as the sign-off answered it.
    int m_nAttempts = 0;

protected:
    // The signature for the comment: true to go on; a refusal is told and keeps the page. The signature
    // given waits in m_signOff for the store of the method it signs.
    bool signOff(const CString& comment);
    // Back takes the page's values; false keeps the page.
    virtual bool exchangeForBack() = 0;

    Password m_password;
    SysObjSignOff m_signOff;
};

class PMWizardPage16 : public PMWizardFinishPage
{
    DECLARE_DYNAMIC(PMWizardPage16)
public:
    PMWizardPage16();
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    void UpdateWizardButtons();
    void OnPresetChosen();

    CString m_name;
    CString m_changeComment;
    CString m_methodComment;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool exchangeForBack() override;
    DECLARE_MESSAGE_MAP()

private:
    FieldDef m_nameDef;
    bool m_bMayStore = false;
    bool m_bCommentRequired = false;
};

class PMWizardPage16a : public PMWizardFinishPage
{
    DECLARE_DYNAMIC(PMWizardPage16a)
public:
    PMWizardPage16a();
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    void UpdateWizardButtons();
    void OnPresetChosen();

    CString m_name;
    int m_nRevision = 1;
    CString m_comment;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool exchangeForBack() override;
    DECLARE_MESSAGE_MAP()
};
