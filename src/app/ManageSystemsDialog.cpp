/*
 * Fills the base list dialog with the laboratory's systems and opens the dialogs that add one or
 * show its properties. ReadRows loads m_systems and then builds one row per system in the same
 * order, so a row number doubles as an index into m_systems. OnProperties relies on that pairing,
 * while OnNew hands the whole collection on for the check of names in use.
 */
#include "ManageSystemsDialog.h"

#include "NewSystemDlg.h"
#include "SystemPropertiesDlg.h"

#include <base/data/Environment.h>
#include <base/data/LabAdministration.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <resources/admin_ids.h>
#include <resources/common_ids.h>

BEGIN_MESSAGE_MAP(ManageSystemsDialog, ManageListDlg)
ON_BN_CLICKED(IDC_MANAGE_NEW, &ManageSystemsDialog::OnNew)
ON_BN_CLICKED(IDC_MANAGE_PROPERTIES, &ManageSystemsDialog::OnProperties)
END_MESSAGE_MAP()

ManageSystemsDialog::ManageSystemsDialog()
    : ManageListDlg(IDD_MANAGE_SYSTEMS, {{IDS_MANAGE_COLUMN_SYSTEM, 100},
                                         {IDS_MANAGE_COLUMN_COMPUTER, 100},
                                         {IDS_MANAGE_COLUMN_DESCRIPTION, 150},
                                         {IDS_MANAGE_COLUMN_OWNER, 80}})
{
}

int ManageSystemsDialog::ReadRows(ProjectContext& context, Rows& rows)
{
    // Cleared ahead of the connection test, so that without a connection no systems of an earlier
    // read remain.
    m_systems.clear();
    if (context.Shared() == nullptr)
        return SQL_ERR_NO_CONNECTION;
    if (const int rc = m_systems.FetchAll(*context.Shared()); rc != 0)
        return rc;
    for (const SystemInfo& system : m_systems)
        rows.push_back({system.name, system.node, system.description, system.owner});
    return 0;
}

void ManageSystemsDialog::UpdateButtons(int row)
{
    const ProjectContext* context = ProjectContext::Current();
    EnableButton(IDC_MANAGE_NEW,
                 context != nullptr && context->UserHasPrivilege(LabAdministration::kAllProjectsPrivilege));
    EnableButton(IDC_MANAGE_PROPERTIES, row >= 0);
}

void ManageSystemsDialog::OnNew()
{
    const ProjectContext* context = ProjectContext::Current();
    // The new dialog takes its own copy of m_systems; without a context the computer's own name
    // serves as node.
    NewSystemDlg dialog(context != nullptr ? context->Node() : Environment::ComputerName(), m_systems, this);
    if (dialog.DoModal() == IDOK)
        Refill(dialog.GetCreatedName());
}

void ManageSystemsDialog::OnProperties()
{
    const int row = ChosenRow();
    // With 3 systems, rows 0 to 2 pass; -1 for no choice stops here.
    if (row < 0 || row >= int(m_systems.size()))
        return;
    SystemPropertiesDlg dialog(m_systems[std::size_t(row)], this);
    dialog.DoModal();
}
