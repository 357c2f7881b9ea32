// Acquisition-server utilities over the instrument-server client: systems on line, stored and removed.
#pragma once

#include <base/data/NodeInfo.h>
#include <base/data/SystemInfo.h>
#include <model/data/acquisition/InstrumentServer.h>

class ASUtil : public InstrumentServer
{
public:
    // Connects with the node record's account and credential when not yet connected, and starts the
    // system (with its instruments) on the server. `start` unset only checks that it exists.
    int BringSystemOnLine(const NodeInfo& node, const SystemInfo& system, int reserved = 0, int start = 1);
    int ConnectMe(const CString& node, const CString& account, const Password& credential,
                  bool quiet = false);
    // ACQ_NO_SYSTEM (2929) when the server has no such system.
    int GetSystemInfo(const CString& name, SystemInfo& out);
    int RemoveSystem(const CString& name, const SystemInfo& record, bool quiet = false);
    // Replaces the instruments of `oldList` on the bus by those of `newList`.
    int UpdateConfigs(const InstConfigs& oldList, const InstConfigs& newList);
    // Creates or replaces the system on the server; non-zero when saved.
    int SaveSystem(const ChromSysConfig& config, const SystemInfo& record);
    // The server's two port lists (four and eight ports) and what each port is assigned to. Setting
    // takes the same ports with the assignments 0, 1 or 32 only.
    int GetPortConfigs(PortConfigs& first, PortConfigs& second);
    int SetPortConfigs(const PortConfigs& first, const PortConfigs& second);
};
