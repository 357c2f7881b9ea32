/*
 * Runs the configuration wizard in three stages: the port step before any page, the modal pages,
 * and the write after Finish. The port step works over a short-lived connection of its own, while
 * the pages and the write share m_bus. Each bus read leaves its result in m_node, the list that
 * gets stored, and m_unflagged, the entries taken off the server after an update. ScanBus settles
 * m_systemChanged, and writeSystem and DoModal read it to tell an update from a first system. The
 * stages run inside a SystemChangeContext that has to end before the local system is connected
 * again.
 */
#include "ConfigWizPropSheet.h"

#include "NoTamblenDlg.h"
#include "SystemChangeContext.h"
#include "TolvaneApp.h"

#include <algorithm>
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <dialogs/WorkingDialog.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/acquisition/AcqStatus.h>
#include <resources/Resources.h>
#include <resources/admin_ids.h>
#include <resources/common_ids.h>
#include <run/CDrummelinDoc.h>

namespace {

// The instrument server writes the new bus configuration before it takes a system.
constexpr std::uint32_t kConfigRebuildPauseMs = 30000;
constexpr int kConfigReadBefore = 80;
constexpr int kConfigReadAfter = 90;
// The port assignments of the server: the bus card's port of a new system, and a serial port chosen
// instead of the bus.
constexpr std::size_t kConfigBusPortIndex = 1;
constexpr int kConfigBusAssignment = 1;
constexpr int kConfigSerialAssignment = 32;
// A system needs at least one of these (detector, pump, bus card ...).
constexpr int kConfigRequiredTypes[] = {1, 4, 29, 32};

struct SimulatedInstrument
{
    int type;
    int address;
    bool options;
};
// Identifiers are built from the addresses, so the addresses must stay distinct; type 1 can appear
// twice because it sits at 6 and at 7. Types 29, 4 and 1 are also in kConfigRequiredTypes, so this
// list alone satisfies CanFinish.
const SimulatedInstrument kConfigSimulatedInstruments[] = {
    {9, 1, false}, {13, 2, true}, {29, 3, false}, {4, 4, false}, {3, 5, false}, {1, 6, false}, {1, 7, false},
};

// Uses the same name, description and computer as the ChromSysConfig in writeSystem, so the
// database record and the server's system describe one and the same system.
SystemInfo localSystemRecord()
{
    SystemInfo record;
    record.account = Tamblen::kAccount;
    record.node = Environment::ComputerName();
    record.name = Tamblen::kLocalSystemName;
    record.description = Resources::string(IDS_LOCAL_SYSTEM_DESCRIPTION);
    return record;
}

} // namespace

ConfigWizPropSheet::ConfigWizPropSheet(UINT captionId, CWnd* parent, UINT firstPage)
    : MPropertySheet(captionId, parent, firstPage)
{
}

ConfigWizPropSheet::~ConfigWizPropSheet() = default;

bool ConfigWizPropSheet::IsDocumentConnected()
{
    CDrummelinDoc* doc =
        TolvaneApp::GetApp() != nullptr ? TolvaneApp::GetApp()->GetSampleRunDocument() : nullptr;
    return doc != nullptr && doc->instrumentServer != nullptr;
}

std::intptr_t ConfigWizPropSheet::DoModal()
{
    std::intptr_t result = IDCANCEL;
    {
        // The inner braces bound the lifetime of this context: its destructor runs before
        // ConfigureLocalSystem below.
        SystemChangeContext change;
        // The logon is tested first, so without it the port step neither connects nor shows a
        // dialog.
        if (!change.IsLoggedOn() || !runPortStep())
            return IDCANCEL;
        // The order of the calls gives the pages their indices, 0 for the init page up to 4 for
        // the change page, and firstPage counts in them.
        AddPage(&m_initPage);
        AddPage(&m_promptPage);
        AddPage(&m_errorPage);
        AddPage(&m_instPage);
        AddPage(&m_changePage);
        SetWizardMode();
        result = MPropertySheet::DoModal();
        if (CWnd* main = AfxGetMainWnd())
            main->Invalidate();
        if (result != ID_WIZFINISH)
            return result;
        result = writeSystem();
    }
    // An updated system has to be connected again, under the user's own context.
    if (result == ID_WIZFINISH && m_systemChanged)
        Tamblen().ConfigureLocalSystem();
    return result;
}

// The flag is needed beside the choice: m_portChoice starts at 0, which by itself looks like an
// answer even when the dialog never appeared.
bool ConfigWizPropSheet::NoBusChoiceIs(std::initializer_list<int> options) const
{
    return m_noBusShown && std::find(options.begin(), options.end(), m_portChoice) != options.end();
}

// An index past the end changes nothing: index 1 in a list with one port leaves that port as it
// was read.
void ConfigWizPropSheet::assignPort(PortConfigs& ports, std::size_t index, int assignment)
{
    if (index < ports.size())
        ports[index].assignment = assignment;
}

bool ConfigWizPropSheet::runPortStep()
{
    WorkingDialog working;
    working.Create(Resources::string(IDS_CONFIG_CONNECTING));
    Tamblen probe;
    if (probe.ConnectMe(Environment::ComputerName(), CString(Tamblen::kAccount),
                        Environment::InstrumentServerCredential(), false) == ACQ_CONNECTION_LOST) {
        working.DestroyWindow();
        AfxMessageBox(IDS_CONFIG_SERVER_UNREACHABLE);
        return false;
    }
    probe.ReadBusConfiguration(m_node, kConfigReadBefore, kConfigReadAfter, false, true);
    // Has to come before the type-32 test below, so that an entry set aside here no longer counts
    // as proof of a working bus.
    Tamblen::DropUnflagged(m_unflagged, m_node.instruments);

    NoTamblenDlg noBus;
    working.SetMessage(Resources::string(IDS_CONFIG_READING_PORTS));
    // Read before the dialog opens, because the branches below change copies of these lists and
    // write both lists back.
    probe.GetPortConfigs(noBus.m_firstPorts, noBus.m_secondPorts);
    // A real (not simulated) type-32 instrument on the bus shows the bus works, whatever the card reports.
    if (m_node.busStatus != 0 && !Tamblen::HasForeignType32(m_node.instruments)) {
        m_noBusShown = true;
        working.ShowWindow(SW_HIDE);
        if (noBus.DoModal() != IDOK)
            return false;
        working.ShowWindow(SW_SHOW);
        m_portChoice = noBus.GetOption();
        if (m_portChoice == NoTamblenDlg::kSerialPort) {
            PortConfigs second = noBus.m_secondPorts;
            // A negative index, as when no port is selected, becomes 0 and so gives the assignment
            // to the first entry of the second list.
            assignPort(second, std::size_t(std::max(noBus.GetPortIndex(), 0)), kConfigSerialAssignment);
            working.SetMessage(Resources::string(IDS_CONFIG_WRITING_PORTS));
            probe.SetPortConfigs(noBus.m_firstPorts, second);
        }
    } else if (!Tamblen::LocalSystemExists()) {
        // Reached with a working bus and no stored local system; the assignments of an existing
        // system are left alone. Index 1 is the second port of the first list.
        PortConfigs first = noBus.m_firstPorts;
        assignPort(first, kConfigBusPortIndex, kConfigBusAssignment);
        working.SetMessage(Resources::string(IDS_CONFIG_WRITING_PORTS));
        probe.SetPortConfigs(first, noBus.m_secondPorts);
    }
    return true;
}

void ConfigWizPropSheet::ScanBus(bool compare)
{
    m_bus.ReadBusConfiguration(m_node, kConfigReadBefore, kConfigReadAfter, true, true);
    Tamblen::DropUnflagged(m_unflagged, m_node.instruments);
    // Without the comparison m_systemChanged keeps the value of an earlier scan.
    if (compare)
        m_systemChanged = m_bus.SystemChanged(m_node, m_stored);
}

void ConfigWizPropSheet::AddSimulatedInstruments()
{
    CWaitCursor wait;
    for (const SimulatedInstrument& simulated : kConfigSimulatedInstruments) {
        InstConfig instrument;
        instrument.type = simulated.type;
        instrument.address = simulated.address;
        instrument.identifier.Format("%s %d", Tamblen::kSimulatedName, simulated.address);
        instrument.text1 = "1";
        instrument.name = Tamblen::kSimulatedName;
        instrument.text2 = "1.0";
        instrument.option1 = instrument.option2 = simulated.options ? 1 : 0;
        // The instrument goes to the server and into m_node, since CanFinish and writeSystem look
        // at the node's list and not at the server's.
        m_bus.AddInstrument(instrument);
        m_node.instruments.push_back(instrument);
    }
}

bool ConfigWizPropSheet::CanFinish() const
{
    const InstConfigs& instruments = m_node.instruments;
    if (instruments.empty()) {
        AfxMessageBox(IDS_CONFIG_NO_INSTRUMENTS);
        return false;
    }
    // One match is enough: types 9 and 13 alone are refused, while 9, 13 and 4 pass.
    const bool hasRequired = std::any_of(instruments.begin(), instruments.end(), [](const InstConfig& entry) {
        return std::find(std::begin(kConfigRequiredTypes), std::end(kConfigRequiredTypes), entry.type) !=
               std::end(kConfigRequiredTypes);
    });
    if (!hasRequired)
        AfxMessageBox(IDS_CONFIG_NO_REQUIRED_INSTRUMENT);
    return hasRequired;
}

// The server takes the system first, then the database, and going on line comes last. The two
// results read in opposite ways: 0 from SaveSystem is a failure, 0 from Store is a success. A
// missing shared connection also gives false.
bool ConfigWizPropSheet::storeSystem(const ChromSysConfig& config, SystemInfo& record)
{
    if (m_bus.SaveSystem(config, record) == 0)
        return false;
    ProjectContext* context = ProjectContext::Current();
    SqlConnection* shared = context != nullptr ? context->Shared() : nullptr;
    if (shared == nullptr || record.Store(*shared, true) != 0)
        return false;
    Tamblen onLine;
    const NodeInfo node(CString(Tamblen::kAccount), Environment::ComputerName(),
                        Environment::InstrumentServerCredential());
    onLine.BringSystemOnLine(node, record, 1, 1);
    return true;
}

// The audit record says the system was configured: it is written only once the system is stored, and
// only then does the wizard report Finish.
std::intptr_t ConfigWizPropSheet::writeSystem()
{
    CDrummelinDoc* doc =
        TolvaneApp::GetApp() != nullptr ? TolvaneApp::GetApp()->GetSampleRunDocument() : nullptr;
    if (doc == nullptr)
        return IDCANCEL;
    // An unchanged system that is already connected counts as finished, without a write, a pause
    // or an audit record.
    if (!m_systemChanged && doc->instrumentServer != nullptr)
        return ID_WIZFINISH;
    CWaitCursor wait;
    ChromSysConfig config(CString(Tamblen::kLocalSystemName),
                          Resources::string(IDS_LOCAL_SYSTEM_DESCRIPTION));
    config.node = Environment::ComputerName();
    config.instruments = m_node.instruments;
    SystemInfo record = localSystemRecord();
    const InstConfigs oldList = m_stored.instruments;
    if (m_systemChanged) {
        Tamblen::ReleaseDocumentSystem(*doc, kConfigRebuildPauseMs);
    }
    // The server gets the old list along with the new one. A result other than 0 ends here, before
    // the system or its record is stored.
    if (m_bus.UpdateConfigs(oldList, config.instruments) != 0)
        return IDCANCEL;
    // Holds the calling thread for 30000 ms, that is 30 seconds, between the new configuration and
    // SaveSystem. Without the wait the server could be asked to take the system before its
    // configuration is written.
    Sleep(kConfigRebuildPauseMs);
    if (!storeSystem(config, record))
        return IDCANCEL;
    // Runs after the store, so a failure above leaves these instruments on the server. A removal
    // that fails is reported for that instrument, and the loop and the Finish result go on.
    for (const InstConfig& gone : m_unflagged)
        if (m_systemChanged && m_bus.RemoveInstrument(gone.identifier) != 0)
            AfxMessageBox(IDS_CONFIG_REMOVE_FAILED);
    AuditorBase::Create(AuditorBase::LocalSystemConfigured, Environment::ComputerName(), record.name);
    return ID_WIZFINISH;
}
