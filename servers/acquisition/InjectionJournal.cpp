#include "InjectionJournal.h"

#include <QCborArray>
#include <QCborMap>
#include <QFile>
#include <QTimeZone>
#include <QtEndian>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <model/data/acquisition/AcqCodec.h>
#include <model/data/acquisition/AcqFrame.h>
#include <unistd.h>

namespace {

using AcqCodec::Key;

constexpr auto kSyncPeriod = std::chrono::seconds(1);

qint64 idValue(quint32 id)
{
    return ModelDb::IsNull(id) ? -1 : qint64(id);
}

quint32 idFrom(const QCborValue& v)
{
    return v.toInteger(-1) < 0 ? GetNULL_IDENT() : quint32(v.toInteger());
}

QCborMap encodeIds(const InjectionRecord& r)
{
    QCborArray chroms;
    for (const RecordTrace& t : r.traces)
        chroms.append(idValue(t.chromId));
    QCborMap m;
    m.insert(Key("t"), Key("ids"));
    m.insert(Key("vial"), idValue(r.vialId));
    m.insert(Key("injection"), idValue(r.injectionId));
    m.insert(Key("chroms"), chroms);
    return m;
}

void decodeIds(const QCborMap& m, InjectionRecord& r)
{
    r.vialId = idFrom(m.value(Key("vial")));
    r.injectionId = idFrom(m.value(Key("injection")));
    const QCborArray chroms = m.value(Key("chroms")).toArray();
    for (std::size_t k = 0; k < r.traces.size() && qsizetype(k) < chroms.size(); ++k)
        r.traces[k].chromId = idFrom(chroms.at(qsizetype(k)));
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
    return m;
}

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
    decodeIds(m, r);
}

} // namespace

InjectionJournal::~InjectionJournal()
{
    Close();
}

bool InjectionJournal::Create(const QString& path, const InjectionRecord& record)
{
    Close();
    m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC,
                  0600);
    if (m_fd < 0) {
        std::fprintf(stderr, "kestrawn-acqd: %s: %s\n", qPrintable(path), std::strerror(errno));
        return false;
    }
    m_path = path;
    append(AcqFrame::Encode(encodeRecord(record)));
    Sync();
    return true;
}

void InjectionJournal::AppendIds(const InjectionRecord& record)
{
    append(AcqFrame::Encode(encodeIds(record)));
}

void InjectionJournal::AppendValues(std::size_t trace, const double* values, std::size_t count)
{
    if (count == 0)
        return;
    QByteArray bytes(qsizetype(count * 8), Qt::Uninitialized);
    for (std::size_t k = 0; k < count; ++k)
        qToLittleEndian(values[k], bytes.data() + k * 8);
    QCborMap m;
    m.insert(Key("t"), Key("data"));
    m.insert(Key("k"), qint64(trace));
    m.insert(Key("v"), bytes);
    append(AcqFrame::Encode(m));
}

void InjectionJournal::MarkEnded()
{
    QCborMap m;
    m.insert(Key("t"), Key("end"));
    append(AcqFrame::Encode(m));
    Sync();
}

void InjectionJournal::append(const QByteArray& bytes)
{
    if (m_fd < 0)
        return;
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, std::size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            std::fprintf(stderr, "kestrawn-acqd: %s: %s\n", qPrintable(m_path), std::strerror(errno));
            return;
        }
        data += n;
        left -= n;
    }
    m_dirty = true;
}

void InjectionJournal::SyncIfDue()
{
    if (m_dirty && std::chrono::steady_clock::now() - m_lastSync >= kSyncPeriod)
        Sync();
}

void InjectionJournal::Sync()
{
    if (m_fd < 0)
        return;
    ::fdatasync(m_fd);
    m_dirty = false;
    m_lastSync = std::chrono::steady_clock::now();
}

void InjectionJournal::Close()
{
    if (m_fd < 0)
        return;
    Sync();
    ::close(m_fd);
    m_fd = -1;
}

bool InjectionJournal::Load(const QString& path, Contents& out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    AcqFrame::Reader reader;
    reader.Append(file.readAll());
    const qint64 size = file.size();
    QCborMap m;
    if (reader.Next(m) != AcqFrame::Reader::Message || m.value(Key("t")).toString() != u"begin")
        return false;
    out = Contents();
    decodeRecord(m, out.record);
    out.values.resize(out.record.traces.size());
    // A crash can tear the last entry: everything before it stands.
    out.validBytes = size - reader.Buffered();
    while (reader.Next(m) == AcqFrame::Reader::Message) {
        out.validBytes = size - reader.Buffered();
        const QString type = m.value(Key("t")).toString();
        if (type == u"ids") {
            decodeIds(m, out.record);
        } else if (type == u"end") {
            out.ended = true;
        } else if (type == u"data") {
            const qint64 k = m.value(Key("k")).toInteger(-1);
            const QByteArray bytes = m.value(Key("v")).toByteArray();
            if (k < 0 || k >= qint64(out.values.size()))
                continue;
            for (qsizetype at = 0; at + 8 <= bytes.size(); at += 8)
                out.values[std::size_t(k)].push_back(qFromLittleEndian<double>(bytes.constData() + at));
        }
    }
    return true;
}

void InjectionJournal::AppendIdsTo(const QString& path, const Contents& loaded)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    const QByteArray bytes = AcqFrame::Encode(encodeIds(loaded.record));
    if (::ftruncate(fd, loaded.validBytes) == 0 &&
        ::pwrite(fd, bytes.constData(), std::size_t(bytes.size()), loaded.validBytes) == bytes.size())
        ::fdatasync(fd);
    ::close(fd);
}
