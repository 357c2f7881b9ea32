/*
 * Keeps one injection in an append-only file of checksummed CBOR frames and rebuilds it from
 * whatever part of that file is still readable. Create writes a "begin" frame with the whole
 * record; "ids", "data" and "end" frames follow through append, which shares the descriptor, the
 * error and the sync flags with the sync methods under one mutex. Load walks the frames and hands
 * each sound one to take, which fills the Contents. A data frame counts only once a begin or ids
 * frame before it has made its trace known.
 */
#include "InjectionJournal.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QCryptographicHash>
#include <QFile>
#include <QTimeZone>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <model/data/acquisition/AcqCodec.h>
#include <model/data/acquisition/AcqFrame.h>
#include <unistd.h>

namespace {

using AcqCodec::Key;

// SyncIfDue leaves at least this long between syncs, so the newest values may be written but not
// yet on disk.
constexpr auto kSyncPeriod = std::chrono::seconds(1);

// A null id is stored as -1. The wider type keeps that apart from every real id, since a quint32
// never turns negative in it.
qint64 idValue(quint32 id)
{
    return ModelDb::IsNull(id) ? -1 : qint64(id);
}

quint32 idFrom(const QCborValue& v)
{
    // A missing or non-integer entry reads as -1 too and so gives the null id.
    return v.toInteger(-1) < 0 ? GetNULL_IDENT() : quint32(v.toInteger());
}

// A frame: the marker, the body's length (big-endian), the first bytes of the body's hash, the body.
constexpr char kMarker[4] = {'\xC7', 'K', 'W', 'J'};
constexpr qsizetype kLengthBytes = 4;
constexpr qsizetype kCheckBytes = 8;
// 4 + 4 + 8 = 16 bytes stand before each body.
constexpr qsizetype kHeaderBytes = sizeof kMarker + kLengthBytes + kCheckBytes;
// The longest body a reader takes: far beyond a second of any channel's data.
constexpr quint32 kMaxBody = 64u * 1024u * 1024u;

QByteArray checksum(const char* body, qsizetype size)
{
    // The hash has 16 bytes, of which the first 8 are kept to detect torn or damaged bodies.
    return QCryptographicHash::hash(QByteArrayView(body, size), QCryptographicHash::Blake2s_128)
        .left(kCheckBytes);
}

// A body of 300 bytes gives a frame of 316, with the length stored as 00 00 01 2C.
QByteArray frame(const QCborMap& map)
{
    const QByteArray body = map.toCborValue().toCbor();
    QByteArray out(kHeaderBytes, Qt::Uninitialized);
    std::memcpy(out.data(), kMarker, sizeof kMarker);
    qToBigEndian(quint32(body.size()), out.data() + sizeof kMarker);
    std::memcpy(out.data() + sizeof kMarker + kLengthBytes,
                checksum(body.constData(), body.size()).constData(), kCheckBytes);
    return out + body;
}

// The frame at `at`, when a whole and sound one starts there; `next` is where the one after it starts.
bool frameAt(const QByteArray& data, qsizetype at, QCborMap& out, qsizetype& next)
{
    // The size is tested first, so that the marker, length and checksum are read within the data.
    if (data.size() - at < kHeaderBytes || std::memcmp(data.constData() + at, kMarker, sizeof kMarker) != 0)
        return false;
    const quint32 length = qFromBigEndian<quint32>(data.constData() + at + sizeof kMarker);
    const qsizetype body = at + kHeaderBytes;
    // The length is not covered by the checksum, so it is checked against the limit and the bytes
    // left before the body is touched. `out` and `next` stay unchanged on each refusal.
    if (length > kMaxBody || data.size() - body < qsizetype(length))
        return false;
    if (checksum(data.constData() + body, length) !=
        QByteArrayView(data.constData() + at + sizeof kMarker + kLengthBytes, kCheckBytes))
        return false;
    const QCborValue value = QCborValue::fromCbor(data.mid(body, length));
    if (!value.isMap())
        return false;
    out = value.toMap();
    next = body + length;
    return true;
}

// The rows made for the injection, with what names them even when the record at the head is lost: its
// project and set, and each trace's channel.
QCborMap encodeIds(const InjectionRecord& r)
{
    // Both arrays run in trace order, so the same index names a trace's channel and its
    // chromatogram id.
    QCborArray chroms, channels;
    for (const RecordTrace& t : r.traces) {
        chroms.append(idValue(t.chromId));
        channels.append(t.name.toQString());
    }
    QCborMap m;
    m.insert(Key("t"), Key("ids"));
    m.insert(Key("project"), r.project);
    m.insert(Key("system"), r.systemName.toQString());
    m.insert(Key("set"), idValue(r.setId));
    m.insert(Key("vial"), idValue(r.vialId));
    m.insert(Key("injection"), idValue(r.injectionId));
    m.insert(Key("chroms"), chroms);
    m.insert(Key("channels"), channels);
    return m;
}

void decodeIds(const QCborMap& m, InjectionRecord& r)
{
    // Ids replace those read before, so the last ids frame in a journal wins.
    r.vialId = idFrom(m.value(Key("vial")));
    r.injectionId = idFrom(m.value(Key("injection")));
    const QCborArray chroms = m.value(Key("chroms")).toArray();
    // Without its record a journal knows its traces only by the channels its ids name.
    if (r.traces.empty()) {
        r.project = m.value(Key("project")).toString();
        r.systemName = CString(m.value(Key("system")).toString());
        r.setId = idFrom(m.value(Key("set")));
        for (const QCborValue& channel : m.value(Key("channels")).toArray()) {
            RecordTrace t;
            t.name = CString(channel.toString());
            r.traces.push_back(t);
        }
    }
    // A shorter array leaves the ids of the remaining traces as they are.
    for (std::size_t k = 0; k < r.traces.size() && qsizetype(k) < chroms.size(); ++k)
        r.traces[k].chromId = idFrom(chroms.at(qsizetype(k)));
}

QCborMap encodeCollection(const FractionCollection& c)
{
    QCborArray windows;
    for (const auto& [start, end] : c.program.windows)
        windows.append(QCborArray{start, end});
    QCborMap m;
    m.insert(Key("peaks"), c.program.mode == CollectorProgram::Mode::Peak);
    m.insert(Key("windows"), windows);
    m.insert(Key("channel"), c.program.channel);
    m.insert(Key("threshold"), c.program.threshold);
    m.insert(Key("rows"), c.rack.rows);
    m.insert(Key("columns"), c.rack.columns);
    m.insert(Key("firstTube"), c.firstTube);
    m.insert(Key("trace"), c.trace);
    return m;
}

FractionCollection decodeCollection(const QCborMap& m)
{
    FractionCollection c;
    c.program.mode =
        m.value(Key("peaks")).toBool() ? CollectorProgram::Mode::Peak : CollectorProgram::Mode::Time;
    for (const QCborValue& w : m.value(Key("windows")).toArray())
        c.program.windows.emplace_back(w.toArray().at(0).toDouble(), w.toArray().at(1).toDouble());
    c.program.channel = m.value(Key("channel")).toString();
    c.program.threshold = m.value(Key("threshold")).toDouble();
    // A rack of letters for rows, as the catalogue's collectors have; a damaged record gives none.
    c.rack = {int(std::clamp<qint64>(m.value(Key("rows")).toInteger(), 0, 26)),
              int(std::clamp<qint64>(m.value(Key("columns")).toInteger(), 0, 1000))};
    c.firstTube = int(m.value(Key("firstTube")).toInteger(1));
    c.trace = int(m.value(Key("trace")).toInteger(-1));
    return c;
}

QCborMap encodeRecord(const InjectionRecord& r)
{
    QCborArray traces;
    for (const RecordTrace& t : r.traces) {
        QCborMap m;
        m.insert(Key("name"), t.name.toQString());
        m.insert(Key("label"), t.label.toQString());
        m.insert(Key("units"), t.units.toQString());
        m.insert(Key("interval"), t.interval);
        m.insert(Key("wlCount"), t.wavelengthCount);
        m.insert(Key("wlStart"), t.wavelengthStart);
        m.insert(Key("wlStep"), t.wavelengthStep);
        m.insert(Key("ms"), t.massSpectra);
        traces.append(m);
    }
    // The ids go in first and the inserts below overwrite their "t", since a map holds one value
    // for each key. A begin frame therefore carries the ids known at that time as well.
    QCborMap m = encodeIds(r);
    m.insert(Key("t"), Key("begin"));
    m.insert(Key("project"), r.project);
    m.insert(Key("system"), r.systemName.toQString());
    m.insert(Key("set"), idValue(r.setId));
    m.insert(Key("line"), AcqCodec::Encode(r.line));
    m.insert(Key("number"), r.injection);
    m.insert(Key("instMeth"), idValue(r.instMethId));
    m.insert(Key("injected"), r.injected.toMSecsSinceEpoch());
    m.insert(Key("traces"), traces);
    // The key is left out when nothing is collected, and its absence is how decodeRecord tells the
    // two cases apart.
    if (r.collection)
        m.insert(Key("collection"), encodeCollection(*r.collection));
    return m;
}

// Traces are appended, so `r` must be a fresh record; take resets it before the call.
void decodeRecord(const QCborMap& m, InjectionRecord& r)
{
    r.project = m.value(Key("project")).toString();
    r.systemName = CString(m.value(Key("system")).toString());
    r.setId = idFrom(m.value(Key("set")));
    AcqCodec::Decode(m.value(Key("line")), r.line);
    r.injection = int(m.value(Key("number")).toInteger(1));
    r.instMethId = idFrom(m.value(Key("instMeth")));
    r.injected = QDateTime::fromMSecsSinceEpoch(m.value(Key("injected")).toInteger(), QTimeZone::utc());
    for (const QCborValue& v : m.value(Key("traces")).toArray()) {
        const QCborMap t = v.toMap();
        RecordTrace trace;
        trace.name = CString(t.value(Key("name")).toString());
        trace.label = CString(t.value(Key("label")).toString());
        trace.units = CString(t.value(Key("units")).toString());
        trace.interval = t.value(Key("interval")).toDouble();
        trace.wavelengthCount = int(t.value(Key("wlCount")).toInteger());
        trace.wavelengthStart = t.value(Key("wlStart")).toDouble();
        trace.wavelengthStep = t.value(Key("wlStep")).toDouble();
        trace.massSpectra = t.value(Key("ms")).toBool();
        r.traces.push_back(trace);
    }
    if (m.contains(Key("collection")))
        r.collection = decodeCollection(m.value(Key("collection")).toMap());
    // Must come after the traces are filled in: on an empty list decodeIds would make traces of
    // its own from the channel names, and the loop above would then add each a second time.
    decodeIds(m, r);
}

} // namespace

InjectionJournal::~InjectionJournal()
{
    Close();
}

bool InjectionJournal::Create(const QString& path, const InjectionRecord& record)
{
    // Close, append and Sync take the lock themselves, so they stay outside the locked block.
    Close();
    {
        std::lock_guard lock(m_mutex);
        // An existing file is emptied, a symbolic link as the last part of the path is refused,
        // and only the owner may read or write a newly created file.
        m_fd = ::open(QFile::encodeName(path).constData(),
                      O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0) {
            m_error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        m_path = path;
        m_error.clear();
    }
    append(frame(encodeRecord(record)));
    Sync();
    // A failed first write or sync gives false too, but the descriptor then stays open until
    // Close.
    return Error().isEmpty();
}

void InjectionJournal::AppendIds(const InjectionRecord& record)
{
    append(frame(encodeIds(record)));
}

void InjectionJournal::AppendValues(std::size_t trace, std::size_t at, const double* values,
                                    std::size_t count)
{
    if (count == 0)
        return;
    // Values are stored as 8-byte little-endian doubles, so 250 of them take 2000 bytes. `at` is
    // the index of the first one in its trace, which lets a reader place the piece even when the
    // frame before it is lost.
    QByteArray bytes(qsizetype(count * 8), Qt::Uninitialized);
    for (std::size_t k = 0; k < count; ++k)
        qToLittleEndian(values[k], bytes.data() + k * 8);
    QCborMap m;
    m.insert(Key("t"), Key("data"));
    m.insert(Key("k"), qint64(trace));
    m.insert(Key("at"), qint64(at));
    m.insert(Key("v"), bytes);
    append(frame(m));
}

void InjectionJournal::MarkEnded()
{
    QCborMap m;
    m.insert(Key("t"), Key("end"));
    append(frame(m));
    // Synced at once, without waiting for the period, so the end mark does not depend on a later
    // SyncIfDue.
    Sync();
}

// Holds the lock for the whole frame, so frames from different threads do not mix within this
// object. Without an open file the bytes are dropped silently.
void InjectionJournal::append(const QByteArray& bytes)
{
    std::lock_guard lock(m_mutex);
    if (m_fd < 0)
        return;
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // A write may take only part of the bytes; the loop goes on with the rest and repeats a
        // call that a signal interrupted.
        const ssize_t n = ::write(m_fd, data, std::size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // What part of the frame went is skipped by a reader; the next frame starts afresh.
            m_error = QStringLiteral("%1: %2").arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
            // Keeps the error through the next sync, which could otherwise succeed and clear it
            // although a frame was lost.
            m_failedSinceSync = true;
            return;
        }
        data += n;
        left -= n;
    }
    m_dirty = true;
}

void InjectionJournal::SyncIfDue()
{
    std::lock_guard lock(m_mutex);
    // With nothing written since the last sync there is no disk access, however often this is
    // called.
    if (m_dirty && std::chrono::steady_clock::now() - m_lastSync >= kSyncPeriod)
        sync();
}

void InjectionJournal::Sync()
{
    std::lock_guard lock(m_mutex);
    sync();
}

QString InjectionJournal::Error() const
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

// The caller holds m_mutex.
void InjectionJournal::sync()
{
    if (m_fd < 0)
        return;
    if (::fdatasync(m_fd) != 0)
        m_error = QStringLiteral("%1: %2").arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
    else if (!m_failedSinceSync)
        m_error.clear(); // everything written since the last sync is on disk
    // After a failed write this sync keeps the error and resets the flag; the next one clears the
    // error if no write has failed in between and it succeeds itself.
    m_dirty = m_failedSinceSync = false;
    m_lastSync = std::chrono::steady_clock::now();
}

void InjectionJournal::Close()
{
    std::lock_guard lock(m_mutex);
    if (m_fd < 0)
        return;
    sync();
    ::close(m_fd);
    // Marks the journal closed, so a second Close, as from the destructor, and later appends do
    // nothing.
    m_fd = -1;
}

void InjectionJournal::Trace::Add(std::size_t at, std::vector<double> values)
{
    // A piece at an index already present replaces the earlier one. Empty pieces are left out, as
    // they would hold a place without any values.
    if (!values.empty())
        pieces[at] = std::move(values);
}

std::size_t InjectionJournal::Trace::End() const
{
    // The end of the piece with the highest start: one at 100 with 50 values gives 150.
    return pieces.empty() ? 0 : pieces.rbegin()->first + pieces.rbegin()->second.size();
}

// Adds only what lies beyond the values already there, which are kept. With 120 values and pieces
// 0-99, 100-149 and 200-209, the first adds nothing, the second gives its last 30 values, and the
// third stops the loop, because 200 lies past the 150 then held.
void InjectionJournal::Trace::Extend(std::vector<double>& values) const
{
    for (const auto& [at, piece] : pieces) {
        if (at > values.size())
            return; // a gap
        if (at + piece.size() > values.size())
            values.insert(values.end(), piece.begin() + std::ptrdiff_t(values.size() - at), piece.end());
    }
}

namespace {

// Applies one entry to the contents, in file order. Entries of an unknown type are ignored, and so
// is a second begin, which would otherwise throw away the traces read so far.
void take(const QCborMap& m, InjectionJournal::Contents& out, bool numbered)
{
    const QString type = m.value(Key("t")).toString();
    if (type == u"begin" && !out.hasRecord) {
        out.record = InjectionRecord();
        decodeRecord(m, out.record);
        out.hasRecord = true;
        out.hasIds = out.record.HasRows();
        out.traces.assign(out.record.traces.size(), {});
    } else if (type == u"ids") {
        decodeIds(m, out.record);
        out.hasIds = true;
        // Resizing keeps the pieces already read, whereas the begin branch starts with empty
        // traces.
        out.traces.resize(out.record.traces.size());
    } else if (type == u"end") {
        out.ended = true;
    } else if (type == u"data") {
        const qint64 k = m.value(Key("k")).toInteger(-1);
        // Also drops data that comes before any begin or ids entry, as there are no traces yet.
        if (k < 0 || k >= qint64(out.traces.size()))
            return;
        InjectionJournal::Trace& trace = out.traces[std::size_t(k)];
        const QByteArray bytes = m.value(Key("v")).toByteArray();
        // Bytes left over after the last whole 8 are ignored.
        std::vector<double> values(std::size_t(bytes.size() / 8));
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = qFromLittleEndian<double>(bytes.constData() + i * 8);
        // A journal written before values carried their place appended them one after the other.
        const qint64 at = numbered ? m.value(Key("at")).toInteger(-1) : qint64(trace.End());
        if (at >= 0)
            trace.Add(std::size_t(at), std::move(values));
    }
}

// A journal of the first kind: length-prefixed entries, the last of which a crash may have torn.
void loadUnmarked(const QByteArray& data, InjectionJournal::Contents& out)
{
    // Entries here have no marker to resume at, so reading stops at the first one that is not
    // whole, and the bytes still buffered count as skipped.
    AcqFrame::Reader reader;
    reader.Append(data);
    QCborMap m;
    while (reader.Next(m) == AcqFrame::Reader::Message)
        take(m, out, false);
    out.skippedBytes = reader.Buffered();
}

} // namespace

// False only when the file cannot be opened. Damage still gives true, with the lost bytes in
// skippedBytes; an empty file gives empty contents.
bool InjectionJournal::Load(const QString& path, Contents& out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    out = Contents();
    if (!data.isEmpty() && !data.startsWith(QByteArrayView(kMarker, sizeof kMarker))) {
        loadUnmarked(data, out);
        return true;
    }
    qsizetype at = 0;
    while (at < data.size()) {
        QCborMap m;
        qsizetype next = 0;
        if (frameAt(data, at, m, next)) {
            take(m, out, true);
            at = next;
            continue;
        }
        // Resume at the next marker: only the stretch up to it is lost.
        qsizetype marker = data.indexOf(QByteArrayView(kMarker, sizeof kMarker), at + 1);
        // With frames of 100 bytes at 0, 100 and 200 and the second damaged, the search from 101
        // finds 200 and 100 bytes are skipped. Marker bytes that merely occur inside a body are
        // tried as a frame, fail the checks and are passed over the same way.
        if (marker < 0)
            marker = data.size();
        out.skippedBytes += marker - at;
        at = marker;
    }
    return true;
}

bool InjectionJournal::AppendIdsTo(const QString& path, const InjectionRecord& record)
{
    // Without O_CREAT a missing journal is a failure and no new file appears.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const QByteArray bytes = frame(encodeIds(record));
    // A short write counts as failure and is not continued; Load skips the torn frame it leaves.
    // True means the ids were written and synced.
    const bool written =
        ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size() && ::fdatasync(fd) == 0;
    ::close(fd);
    return written;
}
