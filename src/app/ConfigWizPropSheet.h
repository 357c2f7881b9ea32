// The wizard that builds this computer's system from what its instrument bus reports, or brings the
// stored system up to date when the bus reports other instruments. Before the pages show it connects
// to the instrument server and reads the bus; Finish writes the system to the server and the database,
// brings it on line and records it in the audit trail, once it is stored.
#pragma once

#include "ConfigWizPages.h"
#include "Tamblen.h"

#include <base/ui/MPropertySheet.h>
#include <initializer_list>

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
    // Whether the bus card's problem was put to the user before the pages, and what was chosen then
    // (a NoTamblenDlg option; kExplain when it was not offered).
    bool IsNoBusDialogShown() const { return m_noBusShown; }
    int PortChoice() const { return m_portChoice; }
    // The no-bus dialog was answered with one of the options.
    bool NoBusChoiceIs(std::initializer_list<int> options) const;
    // The document's system is connected already: Finish on the instrument page writes nothing.
    static bool IsDocumentConnected();

    ConfigInitPage& GetInitPage() { return m_initPage; }
    ConfigInstPage& GetInstPage() { return m_instPage; }
    ConfigInstChangePage& GetChangePage() { return m_changePage; }

private:
    // Before the pages show: connects, reads the bus and settles the server's ports, offering the no-bus
    // dialog when the bus card reports a problem. False when the wizard cannot go on.
    bool runPortStep();
    // Gives one port of the server's port list the assignment.
    static void assignPort(PortConfigs& ports, std::size_t index, int assignment);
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
    bool m_noBusShown = false;
    int m_portChoice = 0;
};
