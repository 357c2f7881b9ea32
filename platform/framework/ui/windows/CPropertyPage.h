// A page of a property sheet or a step of a wizard: a child dialog made from its template when the
// sheet first shows it. The sheet calls the virtuals below; a page may refuse to be shown
// (OnSetActive FALSE: the wizard skips it in the direction of travel), refuse to be left
// (OnKillActive FALSE), and steer a wizard (OnWizardNext/OnWizardBack: 0 the neighbour, a page's
// template id to jump there, -1 to stay).
#pragma once

#include <framework/ui/windows/CDialog.h>

class CPropertySheet;

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    virtual BOOL OnSetActive();
    // Validates and stores the page's data (UpdateData); FALSE keeps the page up.
    virtual BOOL OnKillActive();
    // Tab mode: OK and Apply. The default calls OnOK and accepts.
    virtual BOOL OnApply();
    void OnOK() override;
    void OnCancel() override;
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    virtual LRESULT OnWizardNext();
    virtual LRESULT OnWizardBack();
    virtual BOOL OnWizardFinish();

    // Marks the page changed; the sheet's Apply button follows.
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }
    CString GetCaption() const { return m_strCaption; }
    CPropertySheet* GetSheet() const { return m_pSheet; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CString m_strCaption;

private:
    friend class CPropertySheet;
    // Makes the page's window inside the sheet, at rect.
    BOOL CreatePage(CPropertySheet& sheet, const CRect& rect);
    CPropertySheet* m_pSheet = nullptr;
    bool m_bModified = false;
};
