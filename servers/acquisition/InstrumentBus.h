// This node's instrument bus with its simulated instruments, and the systems made of them.
#pragma once

#include "FractionCollection.h"
#include "RunContext.h"

#include <QString>
#include <instruments/InstrumentType.h>
#include <list>
#include <map>
#include <memory>
#include <model/data/acquisition/InstConfig.h>
#include <optional>

class SimSystem;

// An instrument on the bus and its live settings.
struct BusInstrument
{
    InstConfig config;
    const InstrumentType* type = nullptr;
    double flow = 0.0; // mL/min
    double composition[4] = {100.0, 0.0, 0.0, 0.0};
    double wavelength = -50000.0; // of its first channel, for absorbing detectors
    double temperature = 30.0;
    double samplingRate = 0.0; // points a second an instrument method set; 0: the catalogue's
    // Readings its own control panel set (instruments driven through their own proxy), by name.
    std::map<QString, double> panelValues;
    // A fraction collector's program from the instrument method (none: everything goes to waste) and the
    // next free tube of its rack.
    std::optional<CollectorProgram> program;
    int nextTube = 1;
};

class InstrumentBus
{
public:
    explicit InstrumentBus(RunContext context);
    ~InstrumentBus();

    // ACQ_BAD_ARGUMENT for a type the catalogue does not have, an identifier in use, a text too long or
    // a bus that is full.
    int AddInstrument(const InstConfig& config);
    // ACQ_NO_SYSTEM when unknown; ACQ_BUSY while a system uses it.
    int RemoveInstrument(const CString& identifier);
    // The instruments, with the bus status.
    NodeConfig Config() const;
    // The server's port lists. Setting them takes lists of the same ports with known assignments
    // only; ACQ_BAD_ARGUMENT otherwise, and nothing changes.
    const PortLists& Ports() const { return m_ports; }
    int SetPorts(const PortLists& ports);
    // What the bus card reports (0 in order); a test server can give any.
    void SetBusStatus(int status) { m_busStatus = status; }
    BusInstrument* Find(const CString& identifier);
    // A reading the control panel of the instrument at `address` sets (see BusInstrument::panelValues).
    // ACQ_NO_SYSTEM without such an instrument driven through its own proxy; ACQ_BAD_ARGUMENT for a
    // name not of letters, a value not finite, or one name too many.
    int SetPanelValue(int address, const QString& name, double value);
    // An instrument by name text or identifier, for GetInstance; null when none.
    const BusInstrument* FindByName(const CString& name) const;

    // Creates or replaces a system; one replaced keeps its queue, defaults, clients and whether it is on
    // line. ACQ_NO_SYSTEM when it names an instrument the bus lacks; ACQ_BUSY while the system it replaces
    // is running; ACQ_BAD_ARGUMENT for a name too long or one system too many.
    int SaveSystem(const ChromSysConfig& config);
    int RemoveSystem(const QString& name);
    int BringOnLine(const QString& name);
    // Null when unknown.
    SimSystem* System(const QString& name) const;
    // Only systems that were brought on line.
    SimSystem* OnlineSystem(const QString& name) const;
    const std::map<QString, std::unique_ptr<SimSystem>>& Systems() const { return m_systems; }

private:
    RunContext m_context;
    std::list<BusInstrument> m_instruments;
    PortLists m_ports;
    int m_busStatus = 0;
    std::map<QString, std::unique_ptr<SimSystem>> m_systems;
};
