/*
 * Chooses the address a client uses to reach a node's acquisition server and how long a call may
 * wait. In-process overrides are looked at first, the socket path before the host, and Environment
 * settings supply the answer otherwise. The overrides live in one shared object whose mutex is
 * held for each read or write of them, but not while Environment is read.
 */
#include "AcqEndpoint.h"

#include <QStandardPaths>
#include <base/data/Environment.h>
#include <mutex>

namespace {

// Empty strings and a zero timeout mean "not overridden", so a freshly made object changes
// nothing.
struct Overrides
{
    std::mutex mutex;
    QString socketPath;
    QString host;
    quint16 port = 0;
    int timeoutMs = 0;
};

// The local static is built on first use, which the language makes thread-safe; the fields still
// need the mutex.
Overrides& overrides()
{
    static Overrides o;
    return o;
}

} // namespace

AcqEndpoint AcqEndpoint::ForNode(const CString& node)
{
    {
        Overrides& o = overrides();
        std::lock_guard lock(o.mutex);
        if (!o.socketPath.isEmpty())
            return {o.socketPath, {}, 0};
        if (!o.host.isEmpty())
            return {{}, o.host, o.port};
    }
    const QString name = node.toQString();
    const bool local = name.isEmpty() || name.compare(u"Local", Qt::CaseInsensitive) == 0 ||
                       name.compare(Environment::ComputerName().toQString(), Qt::CaseInsensitive) == 0;
    if (!local) {
        const QString remote = Environment::Value(QStringLiteral("Acquisition/Nodes/") + name).toString();
        // The last colon splits host from port: "lab7:5000" gives host "lab7" and port 5000. With
        // no colon, or nothing before it, the node's own name and the common port are used.
        const qsizetype colon = remote.lastIndexOf(u':');
        if (colon > 0)
            return {{}, remote.left(colon), quint16(remote.mid(colon + 1).toUInt())};
        return {
            {}, name, quint16(Environment::Value(QStringLiteral("Acquisition/Port"), kDefaultPort).toUInt())};
    }
    return {Environment::Value(QStringLiteral("Acquisition/Socket"), DefaultSocketPath()).toString(), {}, 0};
}

QString AcqEndpoint::DefaultSocketPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/kestrawn/acquisition.sock");
}

int AcqEndpoint::TimeoutMs()
{
    {
        Overrides& o = overrides();
        std::lock_guard lock(o.mutex);
        // Zero or a negative override falls through to the setting, so OverrideTimeout(0) undoes
        // an earlier override.
        if (o.timeoutMs > 0)
            return o.timeoutMs;
    }
    return Environment::Value(QStringLiteral("Acquisition/TimeoutMs"), 30000).toInt();
}

void AcqEndpoint::Override(const QString& host, quint16 port)
{
    Overrides& o = overrides();
    std::lock_guard lock(o.mutex);
    // The socket path is cleared because ForNode would otherwise prefer it and ignore the new
    // host.
    o.socketPath.clear();
    o.host = host;
    o.port = port;
}

void AcqEndpoint::OverrideSocket(const QString& path)
{
    Overrides& o = overrides();
    std::lock_guard lock(o.mutex);
    o.socketPath = path;
    o.host.clear();
}

void AcqEndpoint::OverrideTimeout(int ms)
{
    Overrides& o = overrides();
    std::lock_guard lock(o.mutex);
    o.timeoutMs = ms;
}
