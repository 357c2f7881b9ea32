// Waits, after baseline monitoring was aborted, until the system has reported idle three times in a
// row: a single idle status can come between the abort and the instruments settling. The frame's status
// poll keeps running while it is shown; the user can stop waiting.
#pragma once

#include <base/ui/MDialog.h>

class SystemStatus;

class BaselineMonitorExitDlg : public MDialog
{
public:
    static constexpr int kIdleStatusesNeeded = 3;

    explicit BaselineMonitorExitDlg(CWnd* parent);

    // Each status the poll reads while the dialog is shown.
    void OnStatus(const SystemStatus* status);
    int IdleCount() const { return m_idleCount; }

private:
    int m_idleCount = 0;
};
