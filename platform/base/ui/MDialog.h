// The base of the suite's dialogs, modal and modeless. Over CDialog it adds the help topic (the Help
// button opens the dialog's topic through the application's help) and knows whether it is modeless. OK
// and Cancel of a modeless dialog exchange and hide it (CDialog), so its owner can show it again with the
// values it had; the owner destroys it.
#pragma once

#include <framework/ui/windows/CDialog.h>

class MDialog : public CDialog
{
    DECLARE_DYNAMIC(MDialog)
public:
    MDialog();
    explicit MDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~MDialog() override;

    // Modeless: made from the template, shown, and kept until its owner destroys it.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) override;
    bool IsModeless() const { return m_bModeless; }

    // The help topic of the dialog (the template id unless set).
    void SetHelpID(UINT nIDHelp) { m_nIDHelp = nIDHelp; }
    UINT GetHelpID() const { return m_nIDHelp != 0 ? m_nIDHelp : m_nIDTemplate; }


protected:
    // ID_HELP (the Help button, F1): the dialog's topic.
    virtual void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    bool m_bModeless = false;
};
