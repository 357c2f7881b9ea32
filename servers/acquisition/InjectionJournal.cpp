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

constexpr auto kSyncPeriod = std::chrono::seconds(1);

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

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
    m.insert(key("t"), key("ids"));
    m.insert(key("vial"), idValue(r.vialId));
    m.insert(key("injection"), idValue(r.injectionId));
    m.insert(key("chroms"), chroms);
    return m;
}

void decodeIds(const QCborMap& m, InjectionRecord& r)
{
    r.vialId = idFrom(m.value(key("vial")));
    r.injectionId = idFrom(m.value(key("injection")));
    const QCborArray chroms = m.value(key("chroms")).toArray();
    for (std::size_t k = 0; k < r.traces.size() && qsizetype(k) < chroms.size(); ++k)
        r.traces[k].chromId = idFrom(chroms.at(qsizetype(k)));
}

QCborMap encodeRecord(const InjectionRecord& r)
{
    QCborArray traces;
    for (const RecordTrace& t : r.traces) {
        QCborMap m;
        m.insert(key("name"), t.name.toQString());
        m.insert(key("label"), t.label.toQString());
        m.insert(key("units"), t.units.toQString());
        m.insert(key("interval"), t.interval);
        m.insert(key("wlCount"), t.wavelengthCount);
        m.insert(key("wlStart"), t.wavelengthStart);
        m.insert(key("wlStep"), t.wavelengthStep);
        traces.append(m);
    }
    QCborMap m = encodeIds(r);
    m.insert(key("t"), key("begin"));
    m.insert(key("project"), r.project);
    m.insert(key("system"), r.systemName.toQString());
    m.insert(key("set"), idValue(r.setId));
    m.insert(key("line"), AcqCodec::Encode(r.line));
    m.insert(key("number"), r.injection);
    m.insert(key("instMeth"), idValue(r.instMethId));
    m.insert(key("injected"), r.injected.toMSecsSinceEpoch());
    m.insert(key("traces"), traces);
    return m;
}

void decodeRecord(const QCborMap& m, InjectionRecord& r)
{
    r.project = m.value(key("project")).toString();
    r.systemName = CString(m.value(key("system")).toString());
    r.setId = idFrom(m.value(key("set")));
    AcqCodec::Decode(m.value(key("line")), r.line);
    r.injection = int(m.value(key("number")).toInteger(1));
    r.instMethId = idFrom(m.value(key("instMeth")));
    r.injected = QDateTime::fromMSecsSinceEpoch(m.value(key("injected")).toInteger(), QTimeZone::utc());
    for (const QCborValue& v : m.value(key("traces")).toArray()) {
        const QCborMap t = v.toMap();
        RecordTrace trace;
        trace.name = CString(t.value(key("name")).toString());
        trace.label = CString(t.value(key("label")).toString());
        trace.units = CString(t.value(key("units")).toString());
        trace.interval = t.value(key("interval")).toDouble();
        trace.wavelengthCount = int(t.value(key("wlCount")).toInteger());
        trace.wavelengthStart = t.value(key("wlStart")).toDouble();
        trace.wavelengthStep = t.value(key("wlStep")).toDouble();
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
    m.insert(key("t"), key("data"));
    m.insert(key("k"), qint64(trace));
    m.insert(key("v"), bytes);
    append(AcqFrame::Encode(m));
}

void InjectionJournal::MarkEnded()
{
    QCborMap m;
    m.insert(key("t"), key("end"));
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
    if (reader.Next(m) != AcqFrame::Reader::Message || m.value(key("t")).toString() != u"begin")
        return false;
    out = Contents();
    decodeRecord(m, out.record);
    out.values.resize(out.record.traces.size());
    // A crash can tear the last entry: everything before it stands.
    out.validBytes = size - reader.Buffered();
    while (reader.Next(m) == AcqFrame::Reader::Message) {
        out.validBytes = size - reader.Buffered();
        const QString type = m.value(key("t")).toString();
        if (type == u"ids") {
            decodeIds(m, out.record);
        } else if (type == u"end") {
            out.ended = true;
        } else if (type == u"data") {
            const qint64 k = m.value(key("k")).toInteger(-1);
            const QByteArray bytes = m.value(key("v")).toByteArray();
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
