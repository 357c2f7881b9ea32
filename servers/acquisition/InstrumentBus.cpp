/*
 * Holds the instruments, ports and systems of one node and checks each change before it is
 * applied, so a refused request leaves them as they were. Instruments are added first; SaveSystem
 * then looks them up by identifier and gives the new SimSystem pointers to the bus's own entries.
 * That link sets the rules for removal: an instrument stays while a system uses it, and a system
 * stays while it runs. Results are ACQ codes, and lookups return null when nothing matches.
 */
#include "InstrumentBus.h"

#include "SimSystem.h"

#include <algorithm>
#include <cmath>
#include <instruments/InstrumentCatalogue.h>
#include <model/data/acquisition/AcqStatus.h>

namespace {

// Ports are numbered from 1, so the entry at index 0 is port 1.
PortConfigs unassignedPorts(std::size_t count)
{
    PortConfigs ports(count);
    for (std::size_t i = 0; i < count; ++i)
        ports[i].port = int(i) + 1;
    return ports;
}

// What the bus holds at most: a bus card has a few dozen addresses, and a node runs a few systems. Every
// text of an instrument is bounded too, so that no request grows the server or its saved state.
constexpr std::size_t kMaxInstruments = 64;
constexpr std::size_t kMaxSystems = 32;
constexpr qsizetype kMaxText = 255;
constexpr qsizetype kMaxComData = 4096;
constexpr qsizetype kMaxSystemName = 64; // as the shared schema's SYSTEMS.NAME

// Measures the texts as the request sent them, before AddInstrument fills in an empty identifier
// or model.
bool fitsLimits(const InstConfig& c)
{
    for (const CString* text :
         {&c.identifier, &c.text1, &c.name, &c.text2, &c.serviceDate, &c.model, &c.description})
        if (text->GetLength() > kMaxText)
            return false;
    return c.comData.GetLength() <= kMaxComData;
}

bool isKnownAssignment(int assignment)
{
    return assignment == 0 || assignment == 1 || assignment == 32;
}

// The same ports in the same order, each with an assignment the server knows.
bool fitsPorts(const PortConfigs& wanted, const PortConfigs& ports)
{
    // The sizes must match before the loop, which indexes both lists together.
    if (wanted.size() != ports.size())
        return false;
    for (std::size_t i = 0; i < ports.size(); ++i)
        if (wanted[i].port != ports[i].port || !isKnownAssignment(wanted[i].assignment))
            return false;
    return true;
}

} // namespace

InstrumentBus::InstrumentBus(RunContext context) : m_context(std::move(context))
{
    m_ports.first = unassignedPorts(PortLists::kFirstSize);
    m_ports.second = unassignedPorts(PortLists::kSecondSize);
}

int InstrumentBus::SetPorts(const PortLists& ports)
{
    // Both lists are checked before either is replaced, so a bad second list does not leave the
    // first one changed.
    if (!fitsPorts(ports.first, m_ports.first) || !fitsPorts(ports.second, m_ports.second))
        return ACQ_BAD_ARGUMENT;
    m_ports = ports;
    return ACQ_OK;
}

InstrumentBus::~InstrumentBus() = default;

int InstrumentBus::AddInstrument(const InstConfig& config)
{
    const InstrumentType* type = InstrumentCatalogue::Instance().Find(config.type, config.model.toQString());
    if (!type || !fitsLimits(config))
        return ACQ_BAD_ARGUMENT;
    BusInstrument instrument;
    instrument.config = config;
    instrument.type = type;
    // The identifier is the key of the type and the address: key K at address 7 gives K-7. It must
    // be filled in before the search below, or an instrument sent again without one would not be
    // recognised.
    if (instrument.config.identifier.IsEmpty())
        instrument.config.identifier = CString(QStringLiteral("%1-%2").arg(type->key).arg(config.address));
    if (instrument.config.model.IsEmpty())
        instrument.config.model = CString(type->model);
    // Writing a bus configuration again puts the same instruments again: only another instrument under
    // a taken identifier is refused.
    if (const BusInstrument* present = Find(instrument.config.identifier))
        return present->config.type == config.type && present->config.address == config.address
                   ? ACQ_OK
                   : ACQ_BAD_ARGUMENT;
    if (!type->channels.empty())
        instrument.wavelength = type->channels.front().wavelength;
    // Checked after the search for a present instrument, so a full bus still accepts its own
    // configuration again.
    if (m_instruments.size() >= kMaxInstruments)
        return ACQ_BAD_ARGUMENT;
    // A start flow the type does not allow is not an error; the instrument keeps its initial flow.
    if (type->IsFlowValid(config.startFlow))
        instrument.flow = config.startFlow;
    m_instruments.push_back(instrument);
    return ACQ_OK;
}

int InstrumentBus::RemoveInstrument(const CString& identifier)
{
    for (auto it = m_instruments.begin(); it != m_instruments.end(); ++it) {
        if (it->config.identifier != identifier)
            continue;
        // A system holds pointers to its instruments, so one that is not running blocks the
        // removal as well.
        for (const auto& [name, system] : m_systems)
            if (system->Uses(&*it))
                return ACQ_BUSY;
        m_instruments.erase(it);
        return ACQ_OK;
    }
    return ACQ_NO_SYSTEM;
}

NodeConfig InstrumentBus::Config() const
{
    NodeConfig node(CString(m_context.node), 0, CString());
    node.busStatus = m_busStatus;
    for (const BusInstrument& i : m_instruments)
        node.instruments.push_back(i.config);
    return node;
}

BusInstrument* InstrumentBus::Find(const CString& identifier)
{
    for (BusInstrument& i : m_instruments)
        if (i.config.identifier == identifier)
            return &i;
    return nullptr;
}

// Only an instrument of the proxy type takes panel values; an address held by another type is
// answered like an unknown one.
int InstrumentBus::SetPanelValue(int address, const QString& name, double value)
{
    // A panel has a few switches and set points; what it sends is shown on every status.
    constexpr std::size_t kMaxPanelValues = 16;
    constexpr qsizetype kMaxPanelValueName = 32;
    const auto instrument =
        std::find_if(m_instruments.begin(), m_instruments.end(), [address](const auto& i) {
            return i.config.address == address && i.type->type == InstrumentCatalogue::kProxyType;
        });
    if (instrument == m_instruments.end())
        return ACQ_NO_SYSTEM;
    // Letters means a to z in either case, without digits, spaces or accents.
    const bool letters = !name.isEmpty() && name.size() <= kMaxPanelValueName &&
                         std::all_of(name.begin(), name.end(), [](QChar c) {
                             return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
                         });
    // The limit applies to new names only: with 16 values held, a seventeenth name is refused, but
    // any of the 16 can still be set. Infinite values and NaN are refused.
    if (!letters || !std::isfinite(value) ||
        (instrument->panelValues.size() >= kMaxPanelValues && !instrument->panelValues.count(name)))
        return ACQ_BAD_ARGUMENT;
    instrument->panelValues[name] = value;
    return ACQ_OK;
}

// Both texts are compared for one instrument before the next is looked at, so the first on the bus
// that matches by either one is returned.
const BusInstrument* InstrumentBus::FindByName(const CString& name) const
{
    for (const BusInstrument& i : m_instruments)
        if (i.config.identifier == name || i.config.name == name)
            return &i;
    return nullptr;
}

// Makes a system or replaces one of the same name. The checks all come before the new system is
// built, so a refusal leaves the present one in place.
int InstrumentBus::SaveSystem(const ChromSysConfig& config)
{
    const QString name = config.name.toQString();
    if (name.isEmpty() || name.size() > kMaxSystemName || config.text2.GetLength() > kMaxText ||
        config.nameList.size() > kMaxInstruments)
        return ACQ_BAD_ARGUMENT;
    std::vector<BusInstrument*> instruments;
    for (const InstConfig& c : config.instruments) {
        BusInstrument* instrument = Find(c.identifier);
        if (!instrument)
            return ACQ_NO_SYSTEM;
        instruments.push_back(instrument);
    }
    auto it = m_systems.find(name);
    if (it != m_systems.end() && it->second->IsRunning())
        return ACQ_BUSY;
    // Replacing a system does not add to their number, so the limit counts only for a new name.
    if (it == m_systems.end() && m_systems.size() >= kMaxSystems)
        return ACQ_BAD_ARGUMENT;
    ChromSysConfig stored = config;
    stored.node = CString(m_context.node);
    // Of the instruments sent, only the identifiers count: the stored configuration takes the
    // bus's own settings for each, so the two cannot differ at this point.
    stored.instruments.clear();
    for (const BusInstrument* i : instruments)
        stored.instruments.push_back(i->config);
    auto system = std::make_unique<SimSystem>(stored, instruments, m_context);
    // A system configured anew keeps its queue, defaults, clients and whether it is on line.
    if (it != m_systems.end())
        system->TakeOver(*it->second);
    // The assignment destroys the system replaced, so TakeOver has to come before it.
    m_systems[name] = std::move(system);
    return ACQ_OK;
}

int InstrumentBus::RemoveSystem(const QString& name)
{
    auto it = m_systems.find(name);
    if (it == m_systems.end())
        return ACQ_NO_SYSTEM;
    // Systems that are on line but idle can be removed; only a running one is refused.
    if (it->second->IsRunning())
        return ACQ_BUSY;
    m_systems.erase(it);
    return ACQ_OK;
}

int InstrumentBus::BringOnLine(const QString& name)
{
    SimSystem* system = System(name);
    if (!system)
        return ACQ_NO_SYSTEM;
    system->SetOnline(true);
    return ACQ_OK;
}

SimSystem* InstrumentBus::System(const QString& name) const
{
    auto it = m_systems.find(name);
    return it == m_systems.end() ? nullptr : it->second.get();
}

// An unknown system and one that is off line both give null; a caller that must tell them apart
// uses System.
SimSystem* InstrumentBus::OnlineSystem(const QString& name) const
{
    SimSystem* system = System(name);
    return system && system->IsOnline() ? system : nullptr;
}
