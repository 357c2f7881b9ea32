#include "CAbortDlg.h"

#include <base/data/Environment.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/runctl_ids.h>

BEGIN_MESSAGE_MAP(CAbortDlg, MDialog)
ON_BN_CLICKED(IDC_ABORT_NOW, &CAbortDlg::OnChoiceClicked)
ON_BN_CLICKED(IDC_ABORT_AFTER_INJECTION, &CAbortDlg::OnChoiceClicked)
ON_BN_CLICKED(IDC_ABORT_AFTER_LINE, &CAbortDlg::OnChoiceClicked)
ON_BN_CLICKED(IDC_ABORT_AFTER_LINE_HOLD, &CAbortDlg::OnChoiceClicked)
ON_BN_CLICKED(IDC_ABORT_STOP_FLOW, &CAbortDlg::OnStopFlowClicked)
ON_BN_CLICKED(IDC_ABORT_CLEAR_QUEUE, &CAbortDlg::OnClearQueueClicked)
END_MESSAGE_MAP()

CAbortDlg::CAbortDlg(CWnd* parent) : MDialog(IDD_ABORT, parent) {}

void CAbortDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_ABORT_NOW, m_choice);
    DDX_Check(pDX, IDC_ABORT_STOP_FLOW, m_stopFlow);
    DDX_Check(pDX, IDC_ABORT_CLEAR_QUEUE, m_clearQueue);
}

BOOL CAbortDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    // The edition stops the set only: the flow and the queue are left to their own commands.
    if (Environment::IsTolvane2()) {
        GetDlgItem(IDC_ABORT_STOP_FLOW)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_ABORT_CLEAR_QUEUE)->ShowWindow(SW_HIDE);
    }
    enableChecks();
    return TRUE;
}

void CAbortDlg::enableChecks()
{
    // Holding the queue keeps the waiting sets and the pumps as they are, so neither check applies.
    const bool hold = IsDlgButtonChecked(IDC_ABORT_AFTER_LINE_HOLD) == BST_CHECKED;
    if (hold) {
        CheckDlgButton(IDC_ABORT_STOP_FLOW, BST_UNCHECKED);
        CheckDlgButton(IDC_ABORT_CLEAR_QUEUE, BST_UNCHECKED);
    }
    GetDlgItem(IDC_ABORT_STOP_FLOW)->EnableWindow(!hold);
    GetDlgItem(IDC_ABORT_CLEAR_QUEUE)->EnableWindow(!hold);
}

void CAbortDlg::OnChoiceClicked()
{
    enableChecks();
}

// Clearing the queue and stopping the flow exclude each other: the waiting sets would start without flow.
void CAbortDlg::OnStopFlowClicked()
{
    GetDlgItem(IDC_ABORT_CLEAR_QUEUE)->EnableWindow(IsDlgButtonChecked(IDC_ABORT_STOP_FLOW) != BST_CHECKED);
}

void CAbortDlg::OnClearQueueClicked()
{
    GetDlgItem(IDC_ABORT_STOP_FLOW)->EnableWindow(IsDlgButtonChecked(IDC_ABORT_CLEAR_QUEUE) != BST_CHECKED);
}
