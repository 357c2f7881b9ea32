#include "LocalListener.h"

#include <QDir>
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
    QFile::remove(m_path);
}

bool LocalListener::Listen(const QString& path, const QString& group, QString* error)
{
    const auto failed = [error, &path](const char* what) {
        *error = QStringLiteral("%1: %2: %3")
                     .arg(path, QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat info
    {
    };
    if (::stat(folder.constData(), &info) == 0) {
        // A folder made before is used only when it is the server's and admits no one else: the socket
        // file's own mode is not what keeps others out.
        if (info.st_uid != ::geteuid() || (info.st_mode & 0007) != 0) {
            *error = QStringLiteral("%1: the socket's folder must be the server's own and closed to others")
                         .arg(path);
            return false;
        }
    } else {
        if (!QDir().mkpath(QString::fromLocal8Bit(folder)))
            return failed("mkdir");
        if (!group.isEmpty()) {
            const struct group* g = ::getgrnam(group.toLocal8Bit().constData());
            if (!g) {
                *error = QStringLiteral("no such group: %1").arg(group);
                return false;
            }
            if (::chown(folder.constData(), uid_t(-1), g->gr_gid) != 0)
                return failed("chown");
        }
        if (::chmod(folder.constData(), group.isEmpty() ? 0700 : 02750) != 0)
            return failed("chmod");
    }
    const QByteArray file = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::size_t(file.size()) >= sizeof address.sun_path) {
        *error = QStringLiteral("%1: path too long for a socket").arg(path);
        return false;
    }
    std::memcpy(address.sun_path, file.constData(), std::size_t(file.size()));
    ::unlink(file.constData()); // a socket a killed server left behind
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return failed("socket");
    if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return failed("bind");
    m_path = path;
    if (::chmod(file.constData(), 0660) != 0 || ::listen(m_fd, kBacklog) != 0)
        return failed("listen");
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { acceptAll(); });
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
