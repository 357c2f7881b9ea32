#include "LocalListener.h"

#include "ServerFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kBacklog = 64;
// How long accepting pauses when the process has no descriptor left.
constexpr int kLocalExhaustedPauseMs = 200;

} // namespace

LocalListener::LocalListener(Accepted accepted) : m_accepted(std::move(accepted)) {}

LocalListener::~LocalListener()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    // Only the socket this listener made goes: another may have been put in its place.
    const QByteArray file = QFile::encodeName(m_path);
    struct stat info
    {
    };
    if (::lstat(file.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_ino == m_inode)
        ::unlink(file.constData());
}

bool LocalListener::Listen(const QString& path, const QString& group, QString* error)
{
    const auto failed = [error, &path](const char* what) {
        *error = QStringLiteral("%1: %2: %3")
                     .arg(path, QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    if (!takeFolder(QFileInfo(path).absolutePath(), group, error))
        return false;
    const QByteArray file = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::size_t(file.size()) >= sizeof address.sun_path) {
        *error = QStringLiteral("%1: path too long for a socket").arg(path);
        return false;
    }
    std::memcpy(address.sun_path, file.constData(), std::size_t(file.size()));
    if (!clearPath(path, address, error))
        return false;
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return failed("socket");
    if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return failed("bind");
    m_path = path;
    struct stat bound
    {
    };
    if (::lstat(file.constData(), &bound) != 0)
        return failed("stat");
    m_inode = bound.st_ino;
    if (::chmod(file.constData(), 0660) != 0 || ::listen(m_fd, kBacklog) != 0)
        return failed("listen");
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { acceptAll(); });
    return true;
}

bool LocalListener::takeFolder(const QString& folder, const QString& group, QString* error)
{
    // A folder made before is used only when it is the server's and admits no one else: the socket
    // file's own mode is not what keeps others out.
    const bool existed = QFileInfo::exists(folder);
    *error = ServerFolder::Take(folder, group.isEmpty() ? 0700 : 02750, 0007);
    if (!error->isEmpty() || existed || group.isEmpty())
        return error->isEmpty();
    const struct group* g = ::getgrnam(group.toLocal8Bit().constData());
    if (!g) {
        *error = QStringLiteral("no such group: %1").arg(group);
        return false;
    }
    const QByteArray name = QFile::encodeName(folder);
    // chown clears the set-group-id bit the new folder was made with.
    if (::chown(name.constData(), uid_t(-1), g->gr_gid) != 0 || ::chmod(name.constData(), 02750) != 0) {
        *error = QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

bool LocalListener::clearPath(const QString& path, const sockaddr_un& address, QString* error)
{
    const QByteArray file = QFile::encodeName(path);
    struct stat info
    {
    };
    if (::lstat(file.constData(), &info) != 0)
        return true; // nothing there
    if (!S_ISSOCK(info.st_mode)) {
        *error = QStringLiteral("%1 is not a socket; it is left as it is").arg(path);
        return false;
    }
    // A socket some server still listens on is that server's; one a killed server left behind is taken.
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe >= 0 && ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        ucred peer{};
        socklen_t length = sizeof peer;
        const bool known = ::getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0;
        ::close(probe);
        *error = known ? QStringLiteral("another server (process %1) listens on %2").arg(peer.pid).arg(path)
                       : QStringLiteral("another server listens on %1").arg(path);
        return false;
    }
    if (probe >= 0)
        ::close(probe);
    ::unlink(file.constData());
    return true;
}

void LocalListener::acceptAll()
{
    for (;;) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                m_notifier->setEnabled(false);
                QTimer::singleShot(kLocalExhaustedPauseMs, this, [this] { m_notifier->setEnabled(true); });
            }
            return; // EAGAIN: all taken; anything else: the peer went before it was taken
        }
        ucred credentials{};
        socklen_t length = sizeof credentials;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
            ::close(fd);
            continue;
        }
        m_accepted(fd, credentials.uid);
    }
}
