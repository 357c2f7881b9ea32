#include "DemoSystem.h"

#include <base/data/NodeInfo.h>
#include <base/data/SystemInfo.h>
#include <model/data/acquisition/ASUtil.h>
#include <model/data/acquisition/AcqStatus.h>

namespace DemoSystem {

int Install(ASUtil& server, const CString& name, bool* added)
{
    if (added != nullptr)
        *added = false;
    SystemInfo record;
    record.name = name;
    NodeInfo node;
    SystemInfo existing;
    int rc = server.GetSystemInfo(name, existing);
    if (rc == ACQ_OK)
        return server.BringSystemOnLine(node, record);
    if (rc != ACQ_NO_SYSTEM)
        return rc;

    // A server stopped half-way through an earlier set-up keeps the instruments it had taken.
    NodeConfig bus;
    rc = server.GetConfig(bus);
    if (rc != ACQ_OK)
        return rc;
    // The binary pump beside the isocratic one is the pump the purge wizard drives; it keeps the column
    // wet at a standby flow, as a lab leaves it, so a purge has flows to put back.
    constexpr std::pair<int, int> kInstruments[] = {{9, 1},  {7, 2}, {4, 3},
                                                    {21, 4}, {3, 5}, {13, 6}}; // type, address
    constexpr int kStandbyPumpType = 13;
    constexpr double kStandbyFlowMlPerMin = 0.5;
    ChromSysConfig config{name, CString()};
    for (auto [type, address] : kInstruments) {
        InstConfig c;
        c.type = type;
        c.address = address;
        c.identifier = CString(QStringLiteral("%1-%2").arg(name.toQString()).arg(address));
        c.name = CString(QStringLiteral("Instrument %1").arg(address));
        c.flags = 1;
        if (type == kStandbyPumpType)
            c.startFlow = kStandbyFlowMlPerMin;
        if (bus.instruments.FindByIdentifier(c.identifier) == nullptr) {
            rc = server.AddInstrument(c);
            if (rc != ACQ_OK)
                return rc;
        }
        config.instruments.push_back(c);
    }
    if (server.SaveSystem(config, record) == 0)
        return ACQ_FAILED;
    rc = server.BringSystemOnLine(node, record);
    if (rc == ACQ_OK && added != nullptr)
        *added = true;
    return rc;
}

} // namespace DemoSystem
