/*
 * Answers questions about the workstation from two INI files, a few environment variables and, for
 * project locks, the current context's database. The general getters go through Value, which looks
 * in the user's file and then, by way of MachineValue, in the machine's; the database settings,
 * credentials and instrument proxies skip the user's file. A QSettings object is built for each
 * lookup, so callers need no set-up call and hold no settings object. The one answer kept in
 * memory is the edition override, which outranks the files once SetTolvane has run.
 */
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <atomic>
#include <base/data/Environment.h>
#include <base/data/LoosePermissions.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>

Q_LOGGING_CATEGORY(lcSettings, "kestrawn.settings")

namespace {

// Octal 640: read and write for the owner (600) plus read for the group (040), with no bit for
// other accounts. It is the mode that the warning below asks an administrator to restore.
constexpr QFileDevice::Permissions kMachineFileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;

// Warns but changes nothing: the file keeps its mode and the settings are still used. Only the
// bits for other accounts are tested, so group access alone raises no warning.
void reportReadableSecret(const QString& file)
{
    if (!kw::data::FirstFoundLoose(file, QFileDevice::ReadOther | QFileDevice::WriteOther))
        return;
    qCWarning(lcSettings).noquote() << "The machine settings file" << file
                                    << "holds the database service password and every account can read it; "
                                       "make it readable by its owner and group only (chmod 640).";
}

// Three states: -1 defers to the settings file, 0 and 1 are the answers forced by SetTolvane.
// Atomic, so one thread may set it while others read it.
std::atomic<int> g_edition{-1}; // -1: from the settings

// Takes the first non-empty entry of a colon-separated variable: "/a:/b" and ":/a" both give "/a".
// An unset, empty or all-colon variable leaves the list empty, value(0) then yields an empty
// string, and `fallback` is used.
QString configDir(const char* variable, const QString& fallback)
{
    const QString dirs = qEnvironmentVariable(variable);
    const QString first = dirs.split(u':', Qt::SkipEmptyParts).value(0);
    return first.isEmpty() ? fallback : first;
}

} // namespace

QString Environment::MachineSettingsFile()
{
    return configDir("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")) +
           QStringLiteral("/kestrawn/kestrawn.conf");
}

QString Environment::UserSettingsFile()
{
    return configDir("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config")) +
           QStringLiteral("/kestrawn/kestrawn.conf");
}

// `fallback` stands in only for a missing key; a key that is present with an empty value returns
// that empty value.
QVariant Environment::MachineValue(const QString& key, const QVariant& fallback)
{
    QSettings machine(MachineSettingsFile(), QSettings::IniFormat);
    return machine.value(key, fallback);
}

bool Environment::SetMachineValue(const QString& key, const QVariant& value)
{
    const QString file = MachineSettingsFile();
    if (!QFileInfo::exists(file)) {
        // QFile creates no directories, so the folder must exist before the file can be opened. A
        // failure here is not tested separately, since the open below then fails and returns
        // false.
        QDir().mkpath(QFileInfo(file).absolutePath());
        // Created with its final mode, so the password is never readable by others, not even for a moment.
        QFile created(file);
        // NewOnly makes the open fail if the file has appeared since the exists() test, so a file
        // made meanwhile by another process is never truncated. The QFile closes at the end of
        // this block, before QSettings works on the same path.
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly, kMachineFileMode))
            return false;
    }
    // QSettings replaces the file with a new one that keeps the old one's mode.
    QSettings machine(file, QSettings::IniFormat);
    machine.setValue(key, value);
    // setValue only changes memory; sync() writes the file now, so that status() can report a
    // failed write to the caller.
    machine.sync();
    return machine.status() == QSettings::NoError;
}

QVariant Environment::Value(const QString& key, const QVariant& fallback)
{
    QSettings user(UserSettingsFile(), QSettings::IniFormat);
    // Tests for the key rather than for a non-empty value, so a user can override a machine
    // setting with an empty one.
    if (user.contains(key))
        return user.value(key);
    return MachineValue(key, fallback);
}

void Environment::SetUserValue(const QString& key, const QVariant& value)
{
    QSettings user(UserSettingsFile(), QSettings::IniFormat);
    user.setValue(key, value);
}

// Reads everything through one QSettings limited to the [Database] group, so the keys below are
// written without their "Database/" prefix. Missing keys give a usable default or an empty field;
// no connection is tried here.
SqlDatabaseLocation Environment::DatabaseLocation()
{
    QSettings machine(MachineSettingsFile(), QSettings::IniFormat);
    machine.beginGroup(QStringLiteral("Database"));
    SqlDatabaseLocation location;
    const QString backend = machine.value(QStringLiteral("Backend"), QStringLiteral("sqlite")).toString();
    // Case is ignored, so "PostgreSQL" and "postgresql" both match. Other text, a misspelling
    // included, selects SQLite, as does a missing key.
    location.backend = backend.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0
                           ? SqlDatabaseLocation::Backend::PostgreSQL
                           : SqlDatabaseLocation::Backend::SQLite;
    location.folder = machine
                          .value(QStringLiteral("Folder"),
                                 QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                     QStringLiteral("/kestrawn/lab"))
                          .toString();
    location.host = machine.value(QStringLiteral("Host")).toString();
    // Port 0 means that none was configured; text that is no number also becomes 0.
    location.port = machine.value(QStringLiteral("Port"), 0).toInt();
    location.database = machine.value(QStringLiteral("Name")).toString();
    location.user = machine.value(QStringLiteral("User")).toString();
    // A laboratory whose users each have a login role (kestrawn-admin sets it up): the program logs each
    // user on as that role and keeps no credentials here; the servers keep their own path (User, or
    // libpq's ~/.pgpass and PG* variables).
    location.userRoles = location.backend == SqlDatabaseLocation::Backend::PostgreSQL &&
                         machine.value(QStringLiteral("UserRoles"), false).toBool();
    location.servicePassword = machine.value(QStringLiteral("Password")).toString();
    location.logOnPassword = machine.value(QStringLiteral("LogOnPassword")).toString();
    // A file without a service password is not checked, so an ordinary world-readable settings
    // file causes no warning.
    if (!location.servicePassword.isEmpty())
        reportReadableSecret(MachineSettingsFile());
    // The two time-outs differ in unit: 10000 milliseconds here and 10 seconds below are the same
    // length of time.
    location.busyTimeoutMs = machine.value(QStringLiteral("BusyTimeoutMs"), 10000).toInt();
    location.connectTimeoutSeconds = machine.value(QStringLiteral("ConnectTimeoutSeconds"), 10).toInt();
    return location;
}

CString Environment::ComputerName()
{
    // A configured name outranks the host name, so records can keep a stable station name when the
    // host is renamed.
    const QString name = Value(QStringLiteral("Station/ComputerName")).toString();
    return name.isEmpty() ? CString(QSysInfo::machineHostName()) : CString(name);
}

bool Environment::GetCitrixClientName(CString& name)
{
    // A remote session names its client in SSH_CLIENT ("address port port").
    const QString client = qEnvironmentVariable("SSH_CLIENT").section(u' ', 0, 0);
    // `name` is assigned in both cases: outside a remote session the variable is unset, `name` is
    // emptied and the result is false.
    name = client;
    return !client.isEmpty();
}

// The override lasts for the rest of the process; no call here returns it to -1, the state in
// which the settings decide.
void Environment::SetTolvane(bool on)
{
    g_edition.store(on ? 1 : 0);
}

bool Environment::IsTolvane2()
{
    // Loaded once into a local so that both tests below see the same value even if SetTolvane runs
    // in between. With no override and no setting the answer is true.
    const int edition = g_edition.load();
    return edition < 0 ? Value(QStringLiteral("Edition/Tolvane2"), true).toBool() : edition == 1;
}

bool Environment::IsTolvane2AutoTest()
{
    return Value(QStringLiteral("Edition/AutoTest"), false).toBool();
}

int Environment::GetOleTimeout()
{
    // The default covers a missing key only: toInt() turns text that is no number into 0, not into
    // 30000. The other integer settings here behave alike.
    return Value(QStringLiteral("Timeouts/AutomationMs"), 30000).toInt();
}

bool Environment::ShowOleDialogs()
{
    return Value(QStringLiteral("Timeouts/ShowAutomationDialogs"), true).toBool();
}

int Environment::GetMaxRows()
{
    return Value(QStringLiteral("Tables/MaxRows"), 5000).toInt();
}

CString Environment::UIVariablePitchFontFace()
{
    return Value(QStringLiteral("Fonts/VariablePitch"), QStringLiteral("DejaVu Sans")).toString();
}

int Environment::UICharSet()
{
    return Value(QStringLiteral("Fonts/CharSet"), 0).toInt();
}

bool Environment::IsUIJapanese()
{
    // A prefix test, so "ja" and "ja_JP" both count. It is case-sensitive: "JA" does not match.
    return Value(QStringLiteral("Language/UI"), QStringLiteral("en"))
        .toString()
        .startsWith(QLatin1String("ja"));
}

CString Environment::GetProductName()
{
    return Value(QStringLiteral("Product/Name"), QStringLiteral("VelmoraCDS")).toString();
}

CString Environment::FullPathToCommonHelpFile()
{
    return Value(QStringLiteral("Help/CommonFile"), QStringLiteral("comhelp.chm")).toString();
}

bool Environment::IsProjectLocked(const CString& project)
{
    ProjectContext* context = ProjectContext::Current();
    SqlConnection* shared = context ? context->Shared() : nullptr;
    ProjectBase info;
    // The order of the conditions matters: `shared` is null when there is no current context, and
    // `info` has meaning only after Fetch has returned 0.
    return shared && ProjectBase::Fetch(*shared, project, info) == 0 && info.locked;
}

Password Environment::InstrumentServerCredential()
{
    // Calls MachineValue rather than Value, so the same key in a user's file has no effect.
    return Password(
        MachineValue(QStringLiteral("InstrumentServer/Credential"), QStringLiteral("Dax_Pembleto"))
            .toString()
            .toStdString());
}

Password Environment::ProcessingMonitorCredential()
{
    return Password(MachineValue(QStringLiteral("ProcessingMonitor/Credential"), QStringLiteral("Gravelin"))
                        .toString()
                        .toStdString());
}

QString Environment::InstProxyCLSID(const QString& model)
{
    // Without this test an empty model would look up the bare group name instead of an entry in
    // it.
    if (model.isEmpty())
        return QString();
    return MachineValue(QStringLiteral("InstrumentProxies/") + model).toString();
}
