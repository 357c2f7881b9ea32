#include "TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace kwtest {
namespace {

std::unique_ptr<QTemporaryDir>& scratch()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

} // namespace

void setUpPrivateEnvironment()
{
    scratch() = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/kwtest-XXXXXX");
    const QString root = scratch()->path();
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString dir = root + "/" + QString::fromLatin1(var).toLower();
        QDir().mkpath(dir);
        qputenv(var, dir.toLocal8Bit());
    }
    const QString configDirs = root + "/xdg_config_dirs";
    QDir().mkpath(configDirs);
    qputenv("XDG_CONFIG_DIRS", configDirs.toLocal8Bit());
    qputenv("KW_TEST", "1");
}

QString scratchDir()
{
    return scratch() ? scratch()->path() : QDir::tempPath();
}

std::string scratchPath(const char* name)
{
    return (scratchDir() + "/" + name).toStdString();
}

QString newScratchFolder(const QString& name)
{
    static int counter = 0;
    const QString dir = scratchDir() + "/" + name + "-" + QString::number(++counter);
    QDir().mkpath(dir);
    return dir;
}

QString sourceDir()
{
    const QByteArray dir = qgetenv("KW_SOURCE_DIR");
    return dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(dir);
}

bool servicesRequired()
{
    return qgetenv("CI") == "true";
}

} // namespace kwtest
