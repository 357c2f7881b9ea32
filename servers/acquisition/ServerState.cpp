/*
 * Saves the bus, with its instruments, ports and systems, as a CBOR file in the state folder and
 * sets it up again from there. Save encodes the bus and writes when the bytes differ from
 * m_written; write puts them in a fresh file and renames it into place, keeping the state before.
 * Restore tries the current file, then the previous one, and restoreFrom checks a file before it
 * changes the bus. With an empty folder both do nothing.
 */
#include "ServerState.h"

#include "InstrumentBus.h"
#include "SimSystem.h"
#include "StorageHealth.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <model/data/acquisition/AcqCodec.h>
#include <model/data/acquisition/AcqStatus.h>
#include <unistd.h>

namespace {

using AcqCodec::Key;

// Which meanings the saved instrument type numbers have: a state saved under other meanings would
// turn an autosampler into a thermostat, so it is not restored and the systems are set up anew.
constexpr qint64 kCatalogueNumbering = 2;

constexpr const char* kCurrent = "state.cbor";
constexpr const char* kPrevious = "state.cbor.previous";
constexpr const char* kFresh = "state.cbor.new";

QCborMap encode(const InstrumentBus& bus)
{
    QCborArray instruments, systems;
    for (const InstConfig& i : bus.Config().instruments)
        instruments.append(AcqCodec::Encode(i));
    // The map runs in name order, so the order of the systems does not make equal states differ in
    // Save's comparison.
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

ServerState::ServerState(QString folder, StorageHealth* health)
    : m_folder(std::move(folder)), m_health(health)
{
}

QString ServerState::path(const char* name) const
{
    return QDir(m_folder).filePath(QLatin1String(name));
}

bool ServerState::write(const QByteArray& bytes, QString* error) const
{
    const QByteArray fresh = QFile::encodeName(path(kFresh));
    // Reads errno when called, so nothing that may change errno can come between the failing call
    // and this.
    const auto failed = [&](const char* what) {
        *error = QStringLiteral("the saved state cannot be written (%1: %2); the one before it is kept")
                     .arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    // Truncates what an interrupted save left behind, refuses a symbolic link in its place, and
    // creates the file for its owner alone.
    const int fd = ::open(fresh.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return failed("open");
    qsizetype done = 0;
    // write may take fewer bytes than asked or be interrupted by a signal, so the loop goes on
    // from what is done.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    // Synced before the renames; otherwise a power loss could leave the current name on a file
    // whose data never reached the disk.
    const bool whole = done == bytes.size() && ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    if (!whole) {
        ::unlink(fresh.constData());
        // close and unlink may have changed errno, which the message needs.
        errno = saved;
        return failed("write");
    }
    // The state in use becomes the one before; the new one takes its place only now it is whole on disk.
    const QByteArray current = QFile::encodeName(path(kCurrent));
    // The first save has no current state to move, hence ENOENT is let pass.
    if ((::rename(current.constData(), QFile::encodeName(path(kPrevious)).constData()) != 0 &&
         errno != ENOENT) ||
        ::rename(fresh.constData(), current.constData()) != 0)
        return failed("rename");
    // Syncing the folder makes the renames themselves last; its result is not looked at, as the
    // new state is in place either way.
    const int dir = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void ServerState::Save(const InstrumentBus& bus)
{
    if (m_folder.isEmpty())
        return;
    const QByteArray bytes = encode(bus).toCborValue().toCbor();
    if (bytes == m_written)
        return;
    QString error;
    // m_written stays as it was after a failure, so the next Save tries again even if nothing has
    // changed.
    if (!write(bytes, &error)) {
        m_health->Failed(StorageHealth::State, error);
        return;
    }
    m_health->Succeeded(StorageHealth::State);
    m_written = bytes;
}

bool ServerState::restoreFrom(const QString& file, InstrumentBus& bus, QString* why)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        *why = in.errorString();
        return false;
    }
    const QCborValue value = QCborValue::fromCbor(in.readAll());
    if (!value.isMap()) {
        *why = QStringLiteral("not a saved state");
        return false;
    }
    const QCborMap state = value.toMap();
    // A state without a number counts as 1 and is refused, before anything on the bus has changed.
    if (state.value(Key("numbering")).toInteger(1) != kCatalogueNumbering) {
        *why = QStringLiteral("it numbers its instruments by an earlier catalogue");
        return false;
    }
    if (state.contains(Key("ports"))) {
        PortLists ports;
        AcqCodec::Decode(state.value(Key("ports")), ports);
        bus.SetPorts(ports); // a state of another shape keeps the ports unassigned
    }
    // Instruments come before systems, since SaveSystem refuses a system naming an instrument the
    // bus lacks.
    for (const QCborValue& v : state.value(Key("instruments")).toArray()) {
        InstConfig config;
        AcqCodec::Decode(v, config);
        bus.AddInstrument(config);
    }
    for (const QCborValue& v : state.value(Key("systems")).toArray()) {
        const QCborMap s = v.toMap();
        ChromSysConfig config;
        AcqCodec::Decode(s.value(Key("config")), config);
        // A system that cannot be set up is passed over, and the loop goes on with the others.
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
    // Encoded from the bus rather than copied from the file, so the next Save compares with what
    // was really taken up.
    m_written = encode(bus).toCborValue().toCbor();
    return true;
}

bool ServerState::Restore(InstrumentBus& bus)
{
    if (m_folder.isEmpty())
        return false;
    const QString current = path(kCurrent), previous = path(kPrevious);
    QString why;
    if (!QFile::exists(current)) {
        // A save that was cut off between its two renames leaves only the state before it.
        if (!QFile::exists(previous))
            return false;
        why = QStringLiteral("it is missing");
    } else if (restoreFrom(current, bus, &why)) {
        return true;
    } else {
        const QString aside = current + QStringLiteral(".unreadable-") +
                              QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddThhmmss"));
        // Once moved away, the unreadable file is not renamed over the previous state by the next
        // write.
        QFile::rename(current, aside);
        why += QStringLiteral("; it is kept as %1").arg(aside);
    }
    QString previousWhy;
    const bool restored = restoreFrom(previous, bus, &previousWhy);
    std::fprintf(
        stderr, "kestrawn-acqd: the saved state %s cannot be read (%s); %s\n", qPrintable(current),
        qPrintable(why),
        restored
            ? "the one before it is taken up"
            : qPrintable(QStringLiteral("the one before it cannot be read either (%1)").arg(previousWhy)));
    return restored;
}
