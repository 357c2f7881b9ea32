/*
 * Take judges a folder that exists by its type, owner and mode, and makes it first when nothing is
 * there. Both ways end in the same check, whose text is the answer: empty to accept, otherwise the
 * reason for refusing.
 */
#include "ServerFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString check(const QString& path, const struct stat& info, mode_t forbidden)
{
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("%1 is not a folder; it is left as it is").arg(path);
    if (info.st_uid != ::geteuid())
        return QStringLiteral("the folder %1 belongs to another user").arg(path);
    // One shared bit is enough to refuse: mode 0750 with `forbidden` 077 leaves 050. The message
    // prints the mode as four octal digits.
    if ((info.st_mode & forbidden) != 0)
        return QStringLiteral("the folder %1 is open to others (mode %2)")
            .arg(path)
            .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return {};
}

} // namespace

QString ServerFolder::Take(const QString& path, mode_t mode, mode_t forbidden)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {
    };
    if (::lstat(name.constData(), &info) == 0)
        return check(path, info, forbidden);
    // Only a missing path leads to making the folder; any other error, such as a parent that may
    // not be searched, is reported.
    if (errno != ENOENT)
        return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    const QString parent = QFileInfo(path).absolutePath();
    // Only the parents go through mkpath, so the last folder gets `mode` from mkdir.
    if (!QDir().mkpath(parent) || (::mkdir(name.constData(), mode) != 0 && errno != EEXIST))
        return QStringLiteral("the folder %1 cannot be made").arg(path);
    // The process's umask must not decide who else may enter.
    if (::lstat(name.constData(), &info) != 0 || (::chmod(name.constData(), mode) != 0))
        return QStringLiteral("the folder %1 cannot be made").arg(path);
    return check(path, info, forbidden);
}
