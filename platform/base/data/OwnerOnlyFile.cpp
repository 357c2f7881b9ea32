#include <QFile>
#include <QFileInfo>
#include <base/data/OwnerOnlyFile.h>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes the file's content and its new name survive a crash before the caller is told it was written.
bool syncOwnerOnlyFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

int OwnerOnlyFile::Write(const QString& path, bool readOnly,
                         const std::function<int(const QString& temporary)>& fill)
{
    const QFileInfo target(path);
    if (target.fileName().isEmpty() || target.isDir())
        return kFileFailed;
    // mkstemp creates the file exclusively with mode 0600.
    QByteArray temporary =
        QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() + ".XXXXXX");
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return kFileFailed;
    ::close(fd);
    int rc = fill(QFile::decodeName(temporary));
    if (rc == 0 &&
        (::chmod(temporary.constData(), readOnly ? 0400 : 0600) != 0 || !syncOwnerOnlyFile(temporary) ||
         ::rename(temporary.constData(), QFile::encodeName(target.absoluteFilePath())) != 0))
        rc = kFileFailed;
    if (rc != 0)
        ::unlink(temporary.constData());
    return rc;
}
