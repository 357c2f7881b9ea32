/*
 * Turns operations on systems, instruments and ports into named requests with CBOR arguments,
 * using the calls inherited from InstrumentServer. BringSystemOnLine is the one method that
 * connects first when there is no connection. Methods hand back the server's status code, except
 * SaveSystem, which reduces it to 1 or 0.
 */
#include "ASUtil.h"

#include <model/data/acquisition/AcqCodec.h>
#include <model/data/acquisition/AcqStatus.h>

int ASUtil::ConnectMe(const CString& node, const CString& account, const Password& credential, bool)
{
    return Connect(node, account, credential);
}

int ASUtil::BringSystemOnLine(const NodeInfo& node, const SystemInfo& system, int, int start)
{
    if (!IsConnected()) {
        const int rc = ConnectMe(node.node, node.account, node.credential);
        if (rc != ACQ_OK)
            return rc;
    }
    QCborMap args;
    args.insert(AcqCodec::Key("system"), system.name.toQString());
    args.insert(AcqCodec::Key("start"), start != 0);
    return callAsUser("BringSystemOnLine", args);
}

// `out` is written after a successful answer and otherwise keeps what it held; its description
// comes from the configuration's text2.
int ASUtil::GetSystemInfo(const CString& name, SystemInfo& out)
{
    ChromSysConfig config;
    const int rc = GetSystemConfiguration(name, config, false);
    if (rc == ACQ_OK) {
        out.name = config.name;
        out.node = config.node;
        out.description = config.text2;
    }
    return rc;
}

int ASUtil::RemoveSystem(const CString& name, const SystemInfo&, bool)
{
    QCborMap args;
    args.insert(AcqCodec::Key("system"), name.toQString());
    return call("RemoveSystem", args);
}

// Removes first, then adds: from {A, B} to {B, C}, A is removed, B is left alone and C is added.
// ACQ_NO_SYSTEM on a removal counts as already gone. Another failure stops the update, and the
// changes made before it stay.
int ASUtil::UpdateConfigs(const InstConfigs& oldList, const InstConfigs& newList)
{
    for (const InstConfig& c : oldList)
        if (!newList.Find(c)) {
            const int rc = RemoveInstrument(c.identifier);
            if (rc != ACQ_OK && rc != ACQ_NO_SYSTEM)
                return rc;
        }
    for (const InstConfig& c : newList)
        if (!oldList.Find(c)) {
            const int rc = AddInstrument(c);
            if (rc != ACQ_OK)
                return rc;
        }
    return ACQ_OK;
}

int ASUtil::SaveSystem(const ChromSysConfig& config, const SystemInfo& record)
{
    // Works on a copy because `config` is const and an empty name is filled in from the record.
    ChromSysConfig toSave = config;
    if (toSave.name.IsEmpty())
        toSave.name = record.name;
    QCborMap args;
    args.insert(AcqCodec::Key("config"), AcqCodec::Encode(toSave));
    return callAsUser("SaveSystem", args) == ACQ_OK ? 1 : 0;
}

int ASUtil::GetPortConfigs(PortConfigs& first, PortConfigs& second)
{
    QCborMap results;
    const int rc = call("GetPortConfigs", {}, &results);
    if (rc != ACQ_OK)
        return rc;
    // Decoded into a local pair, so both output lists stay untouched when the call fails.
    PortLists ports;
    AcqCodec::Decode(results.value(AcqCodec::Key("ports")), ports);
    first = std::move(ports.first);
    second = std::move(ports.second);
    return ACQ_OK;
}

int ASUtil::SetPortConfigs(const PortConfigs& first, const PortConfigs& second)
{
    QCborMap args;
    args.insert(AcqCodec::Key("ports"), AcqCodec::Encode(PortLists{first, second}));
    return call("SetPortConfigs", args);
}
