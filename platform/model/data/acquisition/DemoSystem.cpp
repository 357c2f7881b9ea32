/*
 * Builds instrument lists for demonstration systems and sets up such a system on an acquisition
 * server. Each public function hands its list to installSystem, which first asks the server for
 * the system by name. A system it knows goes straight on line. Otherwise the instruments must
 * reach the bus before the system is saved, and the save comes before it is brought on line; the
 * first failing step ends the set-up with its code.
 */
#include "DemoSystem.h"

#include <base/data/NodeInfo.h>
#include <base/data/SystemInfo.h>
#include <initializer_list>
#include <model/data/acquisition/ASUtil.h>
#include <model/data/acquisition/AcqStatus.h>

namespace {

// The defaults let a list entry give just type and address, as in {9, 1}.
struct DemoInstrument
{
    int type;
    int address;
    const char* model = "";
    double startFlow = 0.0;
};

InstConfigs demoInstruments(const CString& name, std::initializer_list<DemoInstrument> instruments)
{
    InstConfigs configs;
    for (const DemoInstrument& instrument : instruments) {
        InstConfig c;
        c.type = instrument.type;
        c.model = instrument.model;
        c.address = instrument.address;
        // The system name keeps identifiers of different systems apart on one bus: address 2 of
        // LC1 becomes "LC1-2".
        c.identifier = CString(QStringLiteral("%1-%2").arg(name.toQString()).arg(instrument.address));
        c.name = CString(QStringLiteral("Instrument %1").arg(instrument.address));
        c.flags = 1;
        c.startFlow = instrument.startFlow;
        configs.push_back(c);
    }
    return configs;
}

int installSystem(ASUtil& server, const CString& name, const InstConfigs& instruments, bool* added)
{
    // Cleared before any early return, so the caller's flag is defined on failure too.
    if (added != nullptr)
        *added = false;
    SystemInfo record;
    record.name = name;
    NodeInfo node;
    SystemInfo existing;
    int rc = server.GetSystemInfo(name, existing);
    if (rc == ACQ_OK)
        return server.BringSystemOnLine(node, record);
    // Only a missing system leads to installation; any other code is a real failure and is passed
    // on.
    if (rc != ACQ_NO_SYSTEM)
        return rc;

    // A server stopped half-way through an earlier set-up keeps the instruments it had taken.
    NodeConfig bus;
    rc = server.GetConfig(bus);
    if (rc != ACQ_OK)
        return rc;
    ChromSysConfig config{name, CString()};
    for (const InstConfig& c : instruments) {
        // An instrument already on the bus is not added twice, but it still joins the system's
        // configuration below.
        if (bus.instruments.FindByIdentifier(c.identifier) == nullptr) {
            rc = server.AddInstrument(c);
            if (rc != ACQ_OK)
                return rc;
        }
        config.instruments.push_back(c);
    }
    // SaveSystem signals failure by 0, unlike the calls around it, so the result is turned into a
    // server code here.
    if (server.SaveSystem(config, record) == 0)
        return ACQ_FAILED;
    rc = server.BringSystemOnLine(node, record);
    if (rc == ACQ_OK && added != nullptr)
        *added = true;
    return rc;
}

} // namespace

namespace DemoSystem {

InstConfigs Instruments(const CString& name)
{
    // The binary pump beside the isocratic one is the pump the purge wizard drives; it keeps the column
    // wet at a standby flow, as a lab leaves it, so a purge has flows to put back.
    constexpr double kStandbyFlowMlPerMin = 0.5;
    // The empty model in the last entry is there only to reach the flow, the fourth member.
    return demoInstruments(name,
                           {{9, 1}, {7, 2}, {4, 3}, {21, 4}, {3, 5}, {13, 6, "", kStandbyFlowMlPerMin}});
}

InstConfigs CollectorInstruments(const CString& name)
{
    constexpr int kFractionCollector = 37;
    return demoInstruments(name, {{9, 1}, {7, 2}, {4, 3}, {kFractionCollector, 4}});
}

int Install(ASUtil& server, const CString& name, bool* added)
{
    return installSystem(server, name, Instruments(name), added);
}

int InstallPanelSystem(ASUtil& server, const CString& name, bool* added)
{
    return installSystem(server, name, demoInstruments(name, {{100, 7, "K6244"}, {100, 8, "A7890"}}), added);
}

} // namespace DemoSystem
