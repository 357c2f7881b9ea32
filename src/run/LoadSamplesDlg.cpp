/*
 * Ties m_choice to the radio group and disables the reinject button for users without the
 * privilege.
 */
#include "LoadSamplesDlg.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/run_ids.h>

namespace {
constexpr int kPrivilegeReinject = 55;
}

LoadSamplesDlg::LoadSamplesDlg(CDrummelinDoc* document, CWnd* parent)
    : MDialog(IDD_LOAD_SAMPLES, parent), m_pDocument(document)
{
}

void LoadSamplesDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    // The exchange counts buttons from the group's first one, so the second button gives 1.
    DDX_Radio(pDX, IDC_LOAD_SAMPLES_NEW, m_choice);
}

BOOL LoadSamplesDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    const ProjectContext* context = ProjectContext::Current();
    // No current project context counts as having no privilege.
    if (context == nullptr || !context->UserHasPrivilege(kPrivilegeReinject)) {
        if (CWnd* reinject = GetDlgItem(IDC_LOAD_SAMPLES_REINJECT))
            reinject->EnableWindow(FALSE);
    }
    return TRUE;
}
