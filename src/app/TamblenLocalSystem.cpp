// Connecting the run-samples document to this computer's system, and removing and rebuilding it.
#include "ConfigWizPropSheet.h"
#include "SystemChangeContext.h"
#include "Tamblen.h"
#include "TolvaneApp.h"

#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <dialogs/DeleteSystemDlg.h>
#include <dialogs/OleProgress.h>
#include <dialogs/SelectSystemDlg.h>
#include <dialogs/WorkingDialog.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <resources/Resources.h>
#include <resources/admin_ids.h>
#include <resources/run_ids.h>
#include <run/CDrummelinDoc.h>

namespace {

// The instrument server lets go of the system's clients before it is removed.
constexpr std::uint32_t kResetPauseMs = 45000;

// Null when the running application is not a TolvaneApp or has no run-samples document; both
// callers then stop.
CDrummelinDoc* localSystemDocument()
{
    TolvaneApp* app = TolvaneApp::GetApp();
    return app != nullptr ? app->GetSampleRunDocument() : nullptr;
}

// Blocks until the wizard closes and returns the code it closed with, which ConfigureLocalSystem
// compares with ID_WIZFINISH.
std::intptr_t runConfigurationWizard()
{
    ConfigWizPropSheet wizard(IDS_CONFIG_WIZARD_TITLE.value, nullptr, 0);
    return wizard.DoModal();
}

// Removes the stored record of the local system and records the removal.
void forgetLocalSystem(SqlConnection* shared, const CString& node)
{
    if (shared != nullptr)
        SystemInfo::Remove(*shared, node, CString(Tamblen::kLocalSystemName));
    AuditorBase::Create(AuditorBase::LocalSystemRemoved, node, CString(Tamblen::kLocalSystemName));
}

} // namespace

// The server lets go of the system's clients only some time after they disconnect.
void Tamblen::ReleaseDocumentSystem(CDrummelinDoc& doc, std::uint32_t pauseMs)
{
    doc.instrumentServer.reset();
    doc.chromSys.reset();
    doc.config.reset();
    // Blocks the calling thread for the whole pause, 45 seconds when ResetLocalSystem calls it.
    Sleep(pauseMs);
}

int Tamblen::ConfigureLocalSystem()
{
    CDrummelinDoc* doc = localSystemDocument();
    if (doc == nullptr)
        return 0;
    const CString node = Environment::ComputerName();
    const CString system(kLocalSystemName);
    SelectSystemDlg selection(doc, nullptr, true);
    selection.m_node = node;
    selection.m_system = system;
    // A missing local system has to be made first: unless the wizard is finished there is nothing
    // to connect to. When the system exists the wizard is not opened here.
    if (!LocalSystemExists() && runConfigurationWizard() != ID_WIZFINISH)
        return 0;
    int connected = 0;
    {
        // The inner block closes the progress window before the wizard can open below.
        OleProgress progress(IDS_CONNECTING_SYSTEM.value);
        connected = selection.ConnectToSystem(node, system, 1, &progress);
    }
    // Zero means failure here, unlike the server calls, where zero is success.
    if (connected == 0) {
        runConfigurationWizard();
        return 0;
    }
    // The document takes the selection over first; ConnectSystem runs only if it accepted it.
    if (doc->takeSelection(selection))
        doc->ConnectSystem(AfxGetMainWnd());
    return 0;
}

void Tamblen::ResetLocalSystem(bool confirm)
{
    if (confirm) {
        DeleteSystemDlg ask(AfxGetMainWnd());
        if (ask.DoModal() != IDOK)
            return;
    }
    // Held by pointer so that it can be closed before the rebuild at the end; an early return
    // closes it as well.
    auto working = std::make_unique<WorkingDialog>();
    working->Create(Resources::string(IDS_RESET_WORKING));
    {
        // Lives to the end of this block, so every return inside it also makes the earlier context
        // current again. Those returns skip the rebuild too.
        SystemChangeContext change;
        if (!change.IsLoggedOn())
            return;
        CDrummelinDoc* doc = localSystemDocument();
        if (doc == nullptr)
            return;
        // The document has to give up its connection before the system is removed from the server.
        ReleaseDocumentSystem(*doc, kResetPauseMs);

        const CString node = Environment::ComputerName();
        SystemInfo record;
        record.account = kAccount;
        record.node = node;
        record.name = kLocalSystemName;
        record.description = Resources::string(IDS_LOCAL_SYSTEM_DESCRIPTION);
        const NodeInfo nodeRecord(CString(kAccount), node, Environment::InstrumentServerCredential());
        working->ShowWindow(SW_HIDE);
        BringSystemOnLine(nodeRecord, record, 0, 1);
        working->ShowWindow(SW_SHOW);

        Tamblen& server = *this;
        if (!server.IsConnected()) {
            if (const int rc =
                    server.ConnectMe(node, CString(kAccount), Environment::InstrumentServerCredential());
                rc != 0) {
                AfxMessageBox(Resources::format(IDS_BUS_CONNECT_FAILED, rc));
                return;
            }
        }
        // ACQ_NO_SYSTEM means the server has nothing to remove, so just the database record is
        // cleared. Other errors leave that record alone.
        if (const int rc = server.GetSystemInfo(CString(kLocalSystemName), record); rc != 0) {
            if (rc == ACQ_NO_SYSTEM)
                forgetLocalSystem(change.Shared(), node);
            return;
        }
        // A system that is already gone counts as removed. On any other code the database record
        // stays, while the instruments and ports below are still handled.
        if (const int rc = server.RemoveSystem(CString(kLocalSystemName), record);
            rc == 0 || rc == ACQ_NO_SYSTEM)
            forgetLocalSystem(change.Shared(), node);
        NodeConfig bus;
        // The keepAll argument skips RestrictToStoredSystem, as the stored system it compares with
        // may just have been removed. With show false the two positions are not used.
        server.ReadBusConfiguration(bus, 0, 0, false, true);
        for (const InstConfig& instrument : bus.instruments)
            if (server.RemoveInstrument(instrument.identifier) != 0)
                AfxMessageBox(IDS_CONFIG_REMOVE_FAILED);
        // A serial port given to the instruments instead of the bus is given back.
        working->SetMessage(Resources::string(IDS_CONFIG_WRITING_PORTS));
        PortConfigs first;
        PortConfigs second;
        if (server.GetPortConfigs(first, second) == 0) {
            // Only the second list is changed; the first goes back to the server as it was read.
            for (PortConfig& port : second)
                port.assignment = 0;
            server.SetPortConfigs(first, second);
        }
    }
    // By now the previous context is current again, and the working window closes before the
    // wizard or the connection progress can appear.
    working.reset();
    ConfigureLocalSystem();
}
