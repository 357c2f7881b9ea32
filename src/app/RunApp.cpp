/*
 * Shows the exit choice as radio buttons bound to m_nChoice and greys the leave button while the
 * site policy forbids it.
 */
#include "RunApp.h"

#include <base/data/SysPolicyBase.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/app_ids.h>

IMPLEMENT_DYNAMIC(RunApp, MDialog)

RunApp::RunApp(CWnd* pParent) : MDialog(IDD_RUN_APP, pParent) {}
RunApp::~RunApp() = default;

BOOL RunApp::OnInitDialog()
{
    MDialog::OnInitDialog();
    if (SysPolicyBase::DontAllowLogoffWithAppsRunning()) {
        if (CWnd* leave = GetDlgItem(IDC_RUNAPP_LEAVE)) {
            leave->EnableWindow(FALSE);
        }
    }
    return TRUE;
}

void RunApp::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    // DDX_Radio counts from zero through the group that starts at the leave button, so the buttons
    // must stand in the order of Choice: the second one gives 1, Lock.
    DDX_Radio(pDX, IDC_RUNAPP_LEAVE, m_nChoice);
}
