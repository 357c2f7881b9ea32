/*
 * Lets the dialog appear before the slow read: the first paint posts a command, whose handler asks
 * the instrument server for the node's configuration and fills the table. The table rows are
 * pointers into m_nodeConfig, so they are removed before that member is replaced and set again
 * once its list is final.
 */
#include "SystemInfoDlg.h"

#include "CDrummelinDoc.h"

#include <framework/ui/windows/CWinApp.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/InstrumentServer.h>
#include <resources/common_ids.h>
#include <resources/run_ids.h>
#include <views/TableControl.h>

BEGIN_MESSAGE_MAP(SystemInfoDlg, MDialog)
ON_WM_PAINT()
ON_COMMAND(ID_SYSINFO_FILL, &SystemInfoDlg::OnFill)
END_MESSAGE_MAP()

SystemInfoDlg::SystemInfoDlg(CDrummelinDoc* document, CWnd* parent)
    : MDialog(IDD_SYSTEM_INFO, parent), m_pDocument(document)
{
    TableControl::Register();
}

// Gives null when the control is absent or of another class, so callers check the result.
TableControl* SystemInfoDlg::GetTable() const
{
    return DYNAMIC_DOWNCAST(TableControl, GetDlgItem(IDC_SYSINFO_TABLE));
}

BOOL SystemInfoDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    if (TableControl* table = GetTable())
        table->Table().SetCols(InstConfig::GetFieldDefs());
    return TRUE;
}

void SystemInfoDlg::OnPaint()
{
    MDialog::OnPaint();
    // Reading the node takes a moment: the dialog shows first.
    if (m_bFillPending) {
        // Cleared before posting, so later paints do not start a second read.
        m_bFillPending = false;
        PostMessage(WM_COMMAND, ID_SYSINFO_FILL, 0);
    }
}

void SystemInfoDlg::OnFill()
{
    if (m_pDocument == nullptr || !m_pDocument->instrumentServer) {
        EndDialog(IDCANCEL);
        return;
    }
    CWaitCursor wait;
    TableControl* table = GetTable();
    if (table != nullptr)
        table->Table().RemoveAllRows();
    m_nodeConfig = NodeConfig(CString(), 0, CString());
    // The document's own configuration is needed as well, since it decides which instruments stay.
    if (m_pDocument->instrumentServer->GetConfig(m_nodeConfig) != ACQ_OK || !m_pDocument->config) {
        EndDialog(IDCANCEL);
        return;
    }
    // Only the system's own instruments: the node's bus may carry those of other systems too.
    const InstConfigs& mine = m_pDocument->config->instruments;
    InstConfigs& shown = m_nodeConfig.instruments;
    std::erase_if(shown, [&mine](const InstConfig& c) { return mine.FindByAddress(c.address) == nullptr; });
    if (table != nullptr) {
        // Addresses are taken after the erase, which moves the remaining elements.
        std::vector<void*> rows;
        for (InstConfig& instrument : shown)
            rows.push_back(&instrument);
        table->SetRows(std::move(rows));
    }
    SetDlgItemText(IDC_SYSINFO_NODE_TEXT, m_nodeConfig.text);
    SetDlgItemText(IDC_SYSINFO_NODE, m_pDocument->node);
    SetDlgItemText(IDC_SYSINFO_SYSTEM, m_pDocument->systemName);
}
