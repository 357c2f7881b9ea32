// An instrument as the instrument bus knows it, the node's instrument list, and a system made of some of
// them.
#pragma once

#include <framework/core/CString.h>
#include <vector>

class FieldDefs;

class InstConfig
{
public:
    int type = 0; // the catalogue's type number
    int address = 0;
    CString identifier;
    CString text1;
    CString name;
    CString text2;
    int flags = 0; // the bus marks instruments it found; simulated ones carry 0
    CString serviceDate;
    CString model;
    int modelSubType = 0;
    CString description;
    double frontInjector = 0.0;
    double rearInjector = 0.0;
    int injectorKind = 0;
    int injectorCount = 0;
    int option1 = 0;
    int option2 = 0;
    CString comData;
    // A simulated pump's flow (mL/min) from the moment the bus takes it up, as a lab pump left running.
    double startFlow = 0.0;

    // Whether the instrument injects from two towers (front and rear injector both fitted).
    bool IsDualTowerConfiguration() const { return frontInjector != 0.0 && rearInjector != 0.0; }

    // The columns an instrument list shows, read-only: name, type, address, identifier, model, service date.
    static const FieldDefs& GetFieldDefs();

    friend bool operator==(const InstConfig&, const InstConfig&) = default;
};

class InstConfigs : public std::vector<InstConfig>
{
public:
    // The entry of the same instrument (type and identifier), or null.
    const InstConfig* Find(const InstConfig& like) const;
    const InstConfig* FindByIdentifier(const CString& identifier) const;
    const InstConfig* FindByAddress(int address) const;
    const InstConfig* FindFirst(int type) const;
    // Whether the catalogue type of any of the instruments has the capability ("temperature", ...).
    bool AnyCan(const char* capability) const;
};

class NodeConfig
{
public:
    NodeConfig() = default;
    NodeConfig(const CString& name, int type, const CString& text) : name(name), type(type), text(text) {}

    CString name;
    int type = 0;
    CString text;
    InstConfigs instruments;
    int busStatus = 0; // 0 when the bus is in order
};

// One port of the node's instrument server and what the server assigns to it: 0 nothing; the server
// knows the assignments 1 and 32.
class PortConfig
{
public:
    int port = 0;
    int assignment = 0;
    friend bool operator==(const PortConfig&, const PortConfig&) = default;
};
using PortConfigs = std::vector<PortConfig>;

// The server's two port lists, of four and of eight entries.
class PortLists
{
public:
    static constexpr std::size_t kFirstSize = 4;
    static constexpr std::size_t kSecondSize = 8;
    PortConfigs first;
    PortConfigs second;
    friend bool operator==(const PortLists&, const PortLists&) = default;
};

class ChromSysConfig
{
public:
    ChromSysConfig() = default;
    ChromSysConfig(const CString& name, const CString& text2) : name(name), text2(text2) {}

    CString name;
    CString text2;
    CString node;
    InstConfigs instruments;
    quint32 id = 0;
    int plateNumbering = 0;
    std::vector<CString> nameList;
};
