#include "AutomationSettings.h"

#include <QDir>
#include <QSettings>
#include <QString>
#include <QVariant>

namespace automation::Settings {

namespace {

// The framework sits below the environment service, so it reads the same settings files that
// Environment reads (per-user value first, then the machine's) rather than linking it.
QString settingsFile(const char* variable, const QString& fallback)
{
    const QString first = qEnvironmentVariable(variable).split(u':', Qt::SkipEmptyParts).value(0);
    return (first.isEmpty() ? fallback : first) + QStringLiteral("/kestrawn/kestrawn.conf");
}

QVariant value(const QString& key, const QVariant& fallback)
{
    QSettings user(settingsFile("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config")),
                   QSettings::IniFormat);
    if (user.contains(key)) {
        return user.value(key);
    }
    QSettings machine(settingsFile("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")), QSettings::IniFormat);
    return machine.value(key, fallback);
}

} // namespace

int OleTimeoutMs()
{
    // The key and default of Environment::GetOleTimeout.
    const int ms = value(QStringLiteral("Timeouts/AutomationMs"), 30000).toInt();
    return ms > 0 ? ms : 30000;
}

QString ProgramPath(const QString& program)
{
    return value(QStringLiteral("Automation/Programs/") + program, QString()).toString();
}

} // namespace automation::Settings
