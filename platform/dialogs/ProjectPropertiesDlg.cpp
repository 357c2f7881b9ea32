/*
 * Edits a project's settings in a dialog and stores them before it closes with OK. The constructor
 * unfolds the settings into int check states, DoDataExchange moves those and the texts between
 * members and controls, and OnOK folds them back into a copy of the project. That copy goes to
 * LabAdministration and becomes m_project only when the return code is 0.
 */
#include "ProjectPropertiesDlg.h"

#include <base/data/LabAdministration.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/admin_ids.h>

ProjectPropertiesDlg::ProjectPropertiesDlg(const CString& title, ProjectBase project, CWnd* parent)
    : CDialog(IDD_PROJECT_PROPERTIES, parent), m_title(title), m_project(std::move(project))
{
    // Any non-zero mode shows as a checked box; the number itself stays in m_project, where OnOK
    // looks it up. Mode 2 stays 2 while checked and becomes 0 when unchecked; mode 0 becomes 1
    // when checked.
    m_comment = m_project.commentMode != 0;
    m_calibration = m_project.calibrationComment;
    m_signOff = m_project.signOffPassword;
    m_protect = m_project.methodProtection;
    m_locked = m_project.locked;
}

BOOL ProjectPropertiesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_title);
    return TRUE;
}

void ProjectPropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The name is shown only: a project's schema is named after it.
    DDX_Text(pDX, IDC_PROJECT_PROPERTIES_NAME, m_project.name);
    DDX_Text(pDX, IDC_PROJECT_PROPERTIES_DESCRIPTION, m_project.description);
    DDX_Check(pDX, IDC_PROJECT_PROPERTIES_COMMENT, m_comment);
    DDX_Check(pDX, IDC_PROJECT_PROPERTIES_CALIBRATION, m_calibration);
    DDX_Check(pDX, IDC_PROJECT_PROPERTIES_SIGNOFF, m_signOff);
    DDX_Check(pDX, IDC_PROJECT_PROPERTIES_PROTECT, m_protect);
    DDX_Check(pDX, IDC_PROJECT_PROPERTIES_LOCKED, m_locked);
}

void ProjectPropertiesDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // UpdateData has already put the description into m_project, so the copy carries it and only
    // the check states are left to convert.
    ProjectBase changed = m_project;
    // A comment mode other than on/off set elsewhere stays as it was while the box stays checked.
    changed.commentMode = m_comment == 0 ? 0 : (m_project.commentMode != 0 ? m_project.commentMode : 1);
    changed.calibrationComment = m_calibration != 0;
    changed.signOffPassword = m_signOff != 0;
    changed.methodProtection = m_protect != 0;
    changed.locked = m_locked != 0;
    ProjectContext* context = ProjectContext::Current();
    // Without a current context no store is tried, and the connection error takes the same path as
    // a failed store below.
    const int rc = context != nullptr ? LabAdministration::StoreProjectProperties(*context, changed)
                                      : SQL_ERR_NO_CONNECTION;
    if (rc == USER_NO_PRIVILEGE) {
        AfxMessageBox(IDS_PROJECT_PROPERTIES_REFUSED, MB_OK | MB_ICONSTOP);
        return;
    }
    if (rc != 0) {
        AfxMessageBox(Resources::format(IDS_PROJECT_PROPERTIES_NOT_STORED, changed.name, rc),
                      MB_OK | MB_ICONSTOP);
        return;
    }
    // Reached only after a successful store, so GetProject then answers what was handed to it.
    m_project = changed;
    CDialog::OnOK();
}
