#include "ServerState.h"

#include "InstrumentBus.h"
#include "SimSystem.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <model/data/acquisition/AcqCodec.h>
#include <model/data/acquisition/AcqStatus.h>

namespace {

using AcqCodec::Key;

// Which meanings the saved instrument type numbers have: a state saved under other meanings would
// turn an autosampler into a thermostat, so it is not restored and the systems are set up anew.
constexpr qint64 kCatalogueNumbering = 2;

QCborMap encode(const InstrumentBus& bus)
{
    QCborArray instruments, systems;
    for (const InstConfig& i : bus.Config().instruments)
        instruments.append(AcqCodec::Encode(i));
    for (const auto& [name, system] : bus.Systems()) {
        QCborMap s;
        s.insert(Key("config"), AcqCodec::Encode(system->Config()));
        s.insert(Key("online"), system->IsOnline());
        s.insert(Key("defaults"), AcqCodec::Encode(system->Defaults()));
        s.insert(Key("queue"), AcqCodec::Encode(system->SavedQueue()));
        systems.append(s);
    }
    QCborMap state;
    state.insert(Key("instruments"), instruments);
    state.insert(Key("systems"), systems);
    state.insert(Key("ports"), AcqCodec::Encode(bus.Ports()));
    state.insert(Key("numbering"), kCatalogueNumbering);
    return state;
}

} // namespace

ServerState::ServerState(QString folder) : m_folder(std::move(folder)) {}

QString ServerState::path() const
{
    return QDir(m_folder).filePath(QStringLiteral("state.cbor"));
}

void ServerState::Save(const InstrumentBus& bus)
{
    if (m_folder.isEmpty())
        return;
    const QByteArray bytes = encode(bus).toCborValue().toCbor();
    if (bytes == m_written)
        return;
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "kestrawn-acqd: %s cannot be written\n", qPrintable(path()));
        return;
    }
    m_written = bytes;
}

bool ServerState::Restore(InstrumentBus& bus)
{
    QFile file(path());
    if (m_folder.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QCborValue value = QCborValue::fromCbor(file.readAll());
    if (!value.isMap()) {
        std::fprintf(stderr, "kestrawn-acqd: %s is not a saved state; it is ignored\n", qPrintable(path()));
        return false;
    }
    const QCborMap state = value.toMap();
    if (state.value(Key("numbering")).toInteger(1) != kCatalogueNumbering) {
        std::fprintf(stderr,
                     "kestrawn-acqd: %s numbers its instruments by an earlier catalogue; it is ignored\n",
                     qPrintable(path()));
        return false;
    }
    if (state.contains(Key("ports"))) {
        PortLists ports;
        AcqCodec::Decode(state.value(Key("ports")), ports);
        bus.SetPorts(ports); // a state of another shape keeps the ports unassigned
    }
    for (const QCborValue& v : state.value(Key("instruments")).toArray()) {
        InstConfig config;
        AcqCodec::Decode(v, config);
        bus.AddInstrument(config);
    }
    for (const QCborValue& v : state.value(Key("systems")).toArray()) {
        const QCborMap s = v.toMap();
        ChromSysConfig config;
        AcqCodec::Decode(s.value(Key("config")), config);
        if (bus.SaveSystem(config) != ACQ_OK)
            continue;
        SimSystem* system = bus.System(config.name.toQString());
        ChromSysDefault defaults;
        AcqCodec::Decode(s.value(Key("defaults")), defaults);
        system->SetDefaults(defaults);
        SampleSetQueueEntries queue;
        AcqCodec::Decode(s.value(Key("queue")), queue);
        system->RestoreQueue(queue);
        system->SetOnline(s.value(Key("online")).toBool());
    }
    m_written = encode(bus).toCborValue().toCbor();
    return true;
}
