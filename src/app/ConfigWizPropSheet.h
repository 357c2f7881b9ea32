// The wizard that builds this computer's system from what its instrument bus reports, or brings the
// stored system up to date when the bus reports other instruments. Before the pages show it connects
// to the instrument server and reads the bus; Finish writes the system to the server and the database,
// brings it on line and records it in the audit trail, once it is stored.
#pragma once

#include "ConfigWizPages.h"
#include "Tamblen.h"

#include <base/ui/MPropertySheet.h>

class ConfigWizPropSheet : public MPropertySheet
{
public:
    ConfigWizPropSheet(UINT captionId, CWnd* parent, UINT firstPage);
    ~ConfigWizPropSheet() override;

    // ID_WIZFINISH once the system was written, IDCANCEL when it was not.
    std::intptr_t DoModal() override;

    // Seven simulated instruments at bus addresses 1-7, put on the server and into the node list.
    void AddSimulatedInstruments();
    // Reads and filters the bus (keeping all), sets the unflagged entries aside and, with `compare`,
    // compares it with the stored system.
    void ScanBus(bool compare);
    // Whether Finish may end the wizard; otherwise says why and keeps the page.
    bool CanFinish() const;

    Tamblen& Bus() { return m_bus; }
    NodeConfig& Node() { return m_node; }
    const ChromSysConfig& Stored() const { return m_stored; }
    int ConnectResult() const { return m_connectResult; }
    void SetConnectResult(int result) { m_connectResult = result; }
    bool IsSystemChanged() const { return m_systemChanged; }
    // The document's system is connected already: Finish on the instrument page writes nothing.
    static bool IsDocumentConnected();

    ConfigInitPage& GetInitPage() { return m_initPage; }
    ConfigInstPage& GetInstPage() { return m_instPage; }
    ConfigInstChangePage& GetChangePage() { return m_changePage; }

private:
    // Connects and reads the bus before the pages show; false when the wizard cannot go on.
    bool prepareBus();
    std::intptr_t writeSystem();
    // Stores the system record and brings it on line; false when the server refused the system.
    bool storeSystem(const ChromSysConfig& config, SystemInfo& record);

    ConfigInitPage m_initPage;
    ConfigPromptPage m_promptPage;
    ConfigErrorPage m_errorPage;
    ConfigInstPage m_instPage;
    ConfigInstChangePage m_changePage;
    Tamblen m_bus;
    NodeConfig m_node{CString(), 0, CString()};
    InstConfigs m_unflagged;
    ChromSysConfig m_stored{CString(), CString()};
    int m_connectResult = 0;
    bool m_systemChanged = false;
};
