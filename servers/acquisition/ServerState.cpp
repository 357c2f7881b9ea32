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

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

QCborMap encode(const InstrumentBus& bus)
{
    QCborArray instruments, systems;
    for (const InstConfig& i : bus.Config().instruments)
        instruments.append(AcqCodec::Encode(i));
    for (const auto& [name, system] : bus.Systems()) {
        QCborMap s;
        s.insert(key("config"), AcqCodec::Encode(system->Config()));
        s.insert(key("online"), system->IsOnline());
        s.insert(key("defaults"), AcqCodec::Encode(system->Defaults()));
        s.insert(key("queue"), AcqCodec::Encode(system->SavedQueue()));
        systems.append(s);
    }
    QCborMap state;
    state.insert(key("instruments"), instruments);
    state.insert(key("systems"), systems);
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
    for (const QCborValue& v : state.value(key("instruments")).toArray()) {
        InstConfig config;
        AcqCodec::Decode(v, config);
        bus.AddInstrument(config);
    }
    for (const QCborValue& v : state.value(key("systems")).toArray()) {
        const QCborMap s = v.toMap();
        ChromSysConfig config;
        AcqCodec::Decode(s.value(key("config")), config);
        if (bus.SaveSystem(config) != ACQ_OK)
            continue;
        SimSystem* system = bus.System(config.name.toQString());
        ChromSysDefault defaults;
        AcqCodec::Decode(s.value(key("defaults")), defaults);
        system->SetDefaults(defaults);
        SampleSetQueueEntries queue;
        AcqCodec::Decode(s.value(key("queue")), queue);
        system->RestoreQueue(queue);
        system->SetOnline(s.value(key("online")).toBool());
    }
    m_written = encode(bus).toCborValue().toCbor();
    return true;
}
