// A small modeless window that says what the program is busy with while it works: a message, an
// optional progress bar, and the wait cursor for as long as it is up. Calls from other programs wait
// for as long as it is up, as the work it stands for may pump messages. Escape does not close it; the
// code that opened it destroys it (or the object goes out of scope) when the work is done.
#pragma once

#include <framework/core/IncomingCallGate.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CProgressCtrl.h>
#include <framework/ui/windows/CStatic.h>
#include <optional>

class WorkingDialog : public CDialog
{
public:
    explicit WorkingDialog(CWnd* pParentWnd = nullptr);
    ~WorkingDialog() override;

    // Shows the window with the message, with a progress bar when showProgress is set.
    BOOL Create(const char* lpszMessage, bool showProgress = false);
    void SetMessage(const char* lpszMessage);
    // Progress as done out of total; ignored when the window has no progress bar.
    void SetProgress(int done, int total);
    CString GetMessage() const { return m_message.GetWindowTextValue(); }
    CProgressCtrl* GetProgress() { return m_bProgress ? &m_progress : nullptr; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override {}
    void OnOK() override {}
    void OnDestroy() override;

private:
    CStatic m_message;
    CProgressCtrl m_progress;
    CString m_text;
    bool m_bProgress = false;
    bool m_bWaitCursor = false;
    std::optional<IncomingCallGate::Hold> m_busy;
};
