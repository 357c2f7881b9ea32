#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace kwtest {
namespace {

std::unique_ptr<QTemporaryDir>& scratch()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

// Points the XDG variables, the user's and the machine's settings among them, at new folders under `root`.
void useSettingsFolders(const QString& root)
{
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString dir = root + "/" + QString::fromLatin1(var).toLower();
        QDir().mkpath(dir);
        qputenv(var, dir.toLocal8Bit());
    }
    const QString configDirs = root + "/xdg_config_dirs";
    QDir().mkpath(configDirs);
    qputenv("XDG_CONFIG_DIRS", configDirs.toLocal8Bit());
}

// Each test starts from settings of its own: what an earlier test stored cannot make a later one pass or
// fail. A suite's SetUpTestSuite runs before its first test, in the folders of the test before it.
class FreshSettingsPerTest final : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        useSettingsFolders(newScratchFolder("settings"));
    }
};

} // namespace

void setUpPrivateEnvironment()
{
    scratch() = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/kwtest-XXXXXX");
    useSettingsFolders(scratch()->path());
    qputenv("KW_TEST", "1");
}

void useFreshSettingsPerTest()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettingsPerTest);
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
    // Private, as a laboratory's folders are: the database warns about any other.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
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
