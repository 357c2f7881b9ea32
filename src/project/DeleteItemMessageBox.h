// Asks whether one selected project object is to be deleted: this one, this one and all that follow
// without asking, not this one, or stop. The all-objects answer is offered only when the question says
// that more selected objects follow.
#pragma once

#include <base/ui/MDialog.h>

class DeleteItemMessageBox : public MDialog
{
public:
    // The answers, as DoModal returns them.
    static constexpr int kDelete = 0;
    static constexpr int kDeleteAll = 1;
    static constexpr int kKeep = 2;
    static constexpr int kStop = 3;

    DeleteItemMessageBox(CWnd* parent, const CString& question);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    void OnDelete() { EndDialog(kDelete); }
    void OnDeleteAll() { EndDialog(kDeleteAll); }
    void OnKeep() { EndDialog(kKeep); }
    DECLARE_MESSAGE_MAP()

private:
    CString m_question;
};
