/*
 * Counts idle statuses in a row and ends the dialog with IDOK at the third; a busy or null status
 * starts the count again.
 */
#include "BaselineMonitorExitDlg.h"

#include <model/data/acquisition/SystemStatus.h>
#include <resources/common_ids.h>
#include <resources/singleinj_ids.h>

BaselineMonitorExitDlg::BaselineMonitorExitDlg(CWnd* parent) : MDialog(IDD_BASELINE_EXIT, parent) {}

void BaselineMonitorExitDlg::OnStatus(const SystemStatus* status)
{
    if (status != nullptr && status->runState == SystemStatus::kIdle)
        ++m_idleCount;
    else
        m_idleCount = 0;
    if (m_idleCount >= kIdleStatusesNeeded && m_hWnd != nullptr)
        EndDialog(IDOK);
}
