// A dialog's modal core: DoModal creates the window, disables its owner, runs OnInitDialog and then a
// real nested loop (or, in tests, the modal hook) until EndDialog. Templates and data exchange build on
// this.
#pragma once

#include <framework/ui/windows/CWnd.h>

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    virtual std::intptr_t DoModal();
    void EndDialog(int nResult);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    UINT m_nIDHelp = 0;
    UINT GetTemplateID() const { return m_nIDTemplate; }
    // The window that was disabled while the dialog ran (nullptr when none).
    CWnd* GetModalOwner() const { return m_pModalOwner; }

protected:
    // Makes the dialog's window as a top-level window owned by pOwner; the default is an empty one.
    virtual BOOL CreateDialogWindow(CWnd* pOwner);
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;
    LRESULT OnInitDialogMessage(WPARAM, LPARAM);
    void OnClose() override;
    DECLARE_MESSAGE_MAP()

protected:
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;
    CWnd* m_pModalOwner = nullptr;
    bool m_bEnded = false;
};
