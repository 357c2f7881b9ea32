/*
 * Remembers the paths already reported in one mutex-guarded set for the whole process, so that of
 * several threads finding the same loose path one gets true.
 */
#include <QFile>
#include <QSet>
#include <base/data/LoosePermissions.h>
#include <mutex>

namespace kw::data {

bool FirstFoundLoose(const QString& path, QFileDevice::Permissions forbidden)
{
    static std::mutex mutex;
    static QSet<QString> reported;
    if ((QFile::permissions(path) & forbidden) == 0)
        return false;
    std::lock_guard lock(mutex);
    if (reported.contains(path))
        return false;
    reported.insert(path);
    return true;
}

} // namespace kw::data
