/*
 * Guards a state folder with a POSIX record lock on its server.lock file. Take first has the
 * folder checked, then opens the file, asks for the lock without waiting and, once it has it,
 * writes its process id and socket there. A refused caller reads that note to name the holder. The
 * open descriptor carries the lock until the destructor closes it.
 */
#include "StateFolderLock.h"

#include "ServerFolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 kMaxLockNote = 4096;

flock wholeFile(short type)
{
    flock lock{};
    lock.l_type = type;
    // l_len stays 0, which means up to the end of the file however far it grows.
    lock.l_whence = SEEK_SET;
    return lock;
}

// What the server holding the lock wrote into it: its socket.
QString holderSocket(int fd)
{
    QByteArray note(kMaxLockNote, '\0');
    const ssize_t n = ::pread(fd, note.data(), std::size_t(note.size()), 0);
    // The note is "pid\nsocket\n", so section 1 is the socket; a holder that has not written yet
    // gives an empty string.
    return n > 0 ? QString::fromLocal8Bit(note.left(n)).section(u'\n', 1, 1) : QString();
}

} // namespace

StateFolderLock::~StateFolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // the lock goes with it
}

QString StateFolderLock::Take(const QString& folder, const QString& socketPath)
{
    if (const QString refused = ServerFolder::Take(folder, 0700, 0077); !refused.isEmpty())
        return refused;
    const QString path = QDir(folder).filePath(QStringLiteral("server.lock"));
    // No O_TRUNC: the file may still carry a running holder's note.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0)
        return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    flock lock = wholeFile(F_WRLCK);
    if (::fcntl(m_fd, F_SETLK, &lock) != 0) {
        flock holder = wholeFile(F_WRLCK);
        // F_UNLCK here means the holder let go after F_SETLK failed, so l_pid names nobody.
        const bool known = ::fcntl(m_fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK;
        const QString socket = holderSocket(m_fd);
        ::close(m_fd);
        m_fd = -1;
        return QStringLiteral("another server (process %1, socket %2) holds the state folder %3")
            .arg(known ? QString::number(holder.l_pid) : QStringLiteral("unknown"),
                 socket.isEmpty() ? QStringLiteral("unknown") : socket, folder);
    }
    const QByteArray note = QByteArray::number(::getpid()) + '\n' + QFile::encodeName(socketPath) + '\n';
    if (::ftruncate(m_fd, 0) != 0 || ::pwrite(m_fd, note.constData(), std::size_t(note.size()), 0) < 0)
        return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}
