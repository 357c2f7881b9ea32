// A dialog. DoModal creates the window from its template, disables its owner (the parent's top-level
// window, or without a parent the innermost running modal window, else the main window), runs
// OnInitDialog and then a real nested loop (in which tests' modal hook answers) until EndDialog. The
// dialog is a top-level window: disabling its owner never disables it. Create makes the same window
// modeless; such a dialog ends with DestroyWindow, and one made with new deletes itself in
// PostNcDestroy. Enter presses the default button (or the focused push button), Escape cancels.
#pragma once

#include <framework/ui/windows/CWnd.h>

namespace kw::res {
struct DialogResource;
}

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    virtual std::intptr_t DoModal();
    // Modeless: creates the window from the template, runs OnInitDialog and shows it.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // Focus moves within the dialog's tab order.
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    // The default push button's id (IDOK when the template names none).
    UINT GetDefID() const;
    void SetDefID(UINT nID);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    UINT m_nIDHelp = 0;
    UINT GetTemplateID() const { return m_nIDTemplate; }
    // The window that was disabled while the dialog ran (nullptr when none).
    CWnd* GetModalOwner() const { return m_pModalOwner; }

protected:
    // Makes the dialog's window as a top-level window owned by pOwner, with the template's controls.
    virtual BOOL CreateDialogWindow(CWnd* pOwner);
    // Fills the window from the template: caption, font, controls, size. Pages and form views use it
    // for their child windows too.
    BOOL CreateFromTemplate(const kw::res::DialogResource& tpl);
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;
    LRESULT OnInitDialogMessage(WPARAM, LPARAM);
    void OnClose() override;
    DECLARE_MESSAGE_MAP()

protected:
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;
    CWnd* m_pModalOwner = nullptr;
    bool m_bEnded = false;
    UINT m_nDefID = 0;
};
