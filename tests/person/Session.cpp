/*
 * Builds a throwaway home folder and runs the build's programs against it through child processes.
 * The environment made from that folder goes to the short-lived tools, which are waited for and
 * report by exit code, and to the long-running programs, which are kept in a list and write to log
 * files. A server counts as started once its log names the expected socket; its address then goes
 * into the settings file that later programs read. The laboratory has to be created before a
 * server is started over it, and the acquisition server has to be listening before its clock is
 * moved. Steps that can fail return a text, empty on success.
 */
#include "Session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>
#include <base/data/Environment.h>
#include <model/data/acquisition/AcqEndpoint.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/InstrumentServer.h>

namespace person {

namespace {

// With KW_BINARY_DIR set to /build, the name kestrawn-admin gives /build/bin/kestrawn-admin.
QString binary(const QString& name)
{
    return qEnvironmentVariable("KW_BINARY_DIR") + QStringLiteral("/bin/") + name;
}

// Pairs of variable and folder relative to the home. The constructor creates the folders and
// environment() exports them, so a pair added here takes effect in both. XDG_CONFIG_DIRS is among
// them so that the computer's system-wide settings don't reach the programs.
const char* const kXdgFolders[][2] = {{"XDG_CONFIG_HOME", ".config"},
                                      {"XDG_DATA_HOME", ".local/share"},
                                      {"XDG_CACHE_HOME", ".cache"},
                                      {"XDG_STATE_HOME", ".local/state"},
                                      {"XDG_CONFIG_DIRS", "etc-xdg"}};

} // namespace

// QTemporaryDir replaces the XXXXXX with characters that make the name unique, so sessions running
// side by side get separate homes.
Session::Session() : m_home(QDir::tempPath() + QStringLiteral("/kw-person-XXXXXX"))
{
    for (const auto& [variable, folder] : kXdgFolders) {
        QDir().mkpath(m_home.path() + u'/' + QLatin1String(folder));
    }
}

// Programs are stopped in the body because m_home, the first member declared, is destroyed last
// and removes the folder they work in.
Session::~Session()
{
    // The clock's connection closes while its server still runs. The socket override is set by a
    // static call and belongs to the test process, not to this object, so it is cleared for
    // whatever runs next.
    if (m_clock) {
        m_clock.reset();
        AcqEndpoint::OverrideSocket(QString());
    }
    // Each program gets five seconds to end on request and up to five more after being killed, so
    // one that hangs delays the end by about ten seconds.
    for (auto& process : m_processes) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }
}

QString Session::labFolder() const
{
    return m_home.path() + QStringLiteral("/.local/share/kestrawn/lab");
}

QProcessEnvironment Session::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home.path());
    for (const auto& [variable, folder] : kXdgFolders) {
        env.insert(QLatin1String(variable), m_home.path() + u'/' + QLatin1String(folder));
    }
    // The programs show on the display, as for a person, and leaks are not this test's subject (as
    // in scripts/run).
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("KW_TEST"));
    // The browser engine's own sized deletes do not match their news by the sanitizer's reckoning: a
    // page closed (the line editor's) would end the program.
    // Later options win: these come after what the sanitizer environment of the tests asks for.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) +
                   QStringLiteral(":detect_leaks=0:new_delete_type_mismatch=0"));
    return env;
}

QString Session::createDemoLab(const QString& user, const QString& password)
{
    // Makes the parent folder, .local/share/kestrawn, and leaves the lab entry itself to the
    // script.
    QDir().mkpath(QFileInfo(labFolder()).path());
    QProcess tool;
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("KESTRAWN_PASSWORD"), password);
    tool.setProcessEnvironment(env);
    tool.start(qEnvironmentVariable("KW_SOURCE_DIR") + QStringLiteral("/scripts/create-demo-lab"),
               {binary(QStringLiteral("kestrawn-admin")), labFolder(), user});
    // The order matters: exit status and code mean something only after the tool has finished, and
    // the code only if it did not crash. A tool that cannot be started also fails the first check.
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        return QStringLiteral("create-demo-lab failed: ") +
               QString::fromLocal8Bit(tool.readAllStandardError());
    }
    return {};
}

QString Session::startServer(const QString& name, const QString& socket, const QString& setting,
                             const QStringList& options)
{
    QProcess& server = start(
        name,
        QStringList{QStringLiteral("--socket"), socket, QStringLiteral("--database"), labFolder()} + options);
    // The server's first line names its socket once it listens.
    QString line;
    const QDeadlineTimer deadline(30s);
    // The log is reopened and its first line read afresh on each pass, so a line caught half
    // written lacks its newline and is read again 50 ms later.
    while (!line.endsWith(u'\n')) {
        if (server.state() == QProcess::NotRunning || deadline.hasExpired()) {
            return name + QStringLiteral(" did not start: ") + errors(server);
        }
        QThread::msleep(50);
        QFile out(logPath(server, "out"));
        line = out.open(QIODevice::ReadOnly) ? QString::fromLatin1(out.readLine()) : QString();
    }
    if (line.trimmed() != QStringLiteral("socket ") + socket) {
        return name + QStringLiteral(" said: ") + line;
    }
    // Written only after the socket is confirmed, so a failed start leaves the settings as they
    // were. The path is spelled out because this process runs outside the session's environment.
    // The setting Processing/Socket becomes the key Socket in the group Processing, and sync()
    // puts it on disk before another program starts.
    QSettings settings(m_home.path() + QStringLiteral("/.config/kestrawn/kestrawn.conf"),
                       QSettings::IniFormat);
    settings.setValue(setting, socket);
    settings.sync();
    return {};
}

QString Session::startProcessingServer()
{
    return startServer(QStringLiteral("kestrawn-procd"),
                       m_home.path() + QStringLiteral("/procd/processing.sock"),
                       QStringLiteral("Processing/Socket"));
}

QString Session::acquisitionSocket() const
{
    return m_home.path() + QStringLiteral("/acqd/acquisition.sock");
}

QString Session::startAcquisitionServer(bool manualClock)
{
    const QStringList options =
        manualClock ? QStringList{QStringLiteral("--test"), QStringLiteral("--manual-clock")} : QStringList{};
    if (QString error = startServer(QStringLiteral("kestrawn-acqd"), acquisitionSocket(),
                                    QStringLiteral("Acquisition/Socket"), options);
        !error.isEmpty()) {
        return error;
    }
    // As scripts/run does: the demonstration system goes on the new server's bus.
    QProcess tool;
    // The tool is given no socket as an argument, just the session's environment, so it runs after
    // startServer has stored the address there.
    tool.setProcessEnvironment(environment());
    tool.start(binary(QStringLiteral("kestrawn-admin")), {QStringLiteral("demo-system")});
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        return QStringLiteral("kestrawn-admin demo-system failed: ") +
               QString::fromLocal8Bit(tool.readAllStandardError());
    }
    return {};
}

QString Session::startTestAcquisitionServer(const QStringList& options)
{
    return startServer(QStringLiteral("kestrawn-acqd"), acquisitionSocket(),
                       QStringLiteral("Acquisition/Socket"), QStringList{QStringLiteral("--test")} + options);
}

QString Session::advanceAcquisitionClock(std::chrono::milliseconds step, int times)
{
    // The server's own user moves its clock, as the node it serves.
    if (!m_clock) {
        AcqEndpoint::OverrideSocket(acquisitionSocket());
        auto node = std::make_unique<InstrumentServer>();
        if (const int rc =
                node->Connect(CString(), CString("acq"), Environment::InstrumentServerCredential());
            rc != ACQ_OK) {
            return QStringLiteral("no node connection to the acquisition server: %1").arg(rc);
        }
        // Kept only once connected: later calls reuse the connection, and after a failure the next
        // call tries again.
        m_clock = std::move(node);
    }
    // A step of 2 s with times 5 sends 2000 five times, 10 s in all. The first refused step ends
    // the loop, and the steps before it stay done.
    for (int i = 0; i < times; ++i) {
        if (const int rc = m_clock->AdvanceClock(quint32(step.count())); rc != ACQ_OK)
            return QStringLiteral("the acquisition server's clock did not move: %1").arg(rc);
    }
    return {};
}

QString Session::administer(const QString& admin, const QString& password, const QStringList& args)
{
    QProcess tool;
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("KESTRAWN_ADMIN_PASSWORD"), password);
    tool.setProcessEnvironment(env);
    tool.start(binary(QStringLiteral("kestrawn-admin")),
               QStringList{QStringLiteral("--sqlite"), labFolder(), QStringLiteral("--as"), admin} + args);
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        return QStringLiteral("kestrawn-admin %1 failed: ").arg(args.join(u' ')) +
               QString::fromLocal8Bit(tool.readAllStandardError());
    }
    return {};
}

QProcess& Session::start(const QString& name, const QStringList& args)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->setWorkingDirectory(m_home.path());
    // Into files: a pipe that nobody reads while the test waits would stop a talkative program.
    process->setObjectName(name);
    // logPath builds the file name from the object name, which therefore has to be set first;
    // kestrawn-procd writes to log/kestrawn-procd.out and .err.
    process->setStandardOutputFile(logPath(*process, "out"));
    process->setStandardErrorFile(logPath(*process, "err"));
    process->start(binary(name), args);
    process->waitForStarted(30000);
    // The list holds pointers, so the returned reference stays valid when later starts make the
    // list grow.
    m_processes.push_back(std::move(process));
    return *m_processes.back();
}

std::optional<int> Session::waitForExit(QProcess& process, std::chrono::milliseconds timeout)
{
    // waitForFinished returns false for a process that has already ended, so the state is checked
    // first to keep that from looking like a timeout.
    if (process.state() != QProcess::NotRunning &&
        !process.waitForFinished(static_cast<int>(timeout.count()))) {
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        return std::nullopt;
    }
    return process.exitCode();
}

QString Session::logPath(const QProcess& process, const char* stream) const
{
    QDir().mkpath(m_home.path() + QStringLiteral("/log"));
    return m_home.path() + QStringLiteral("/log/") + process.objectName() + u'.' + QLatin1String(stream);
}

QString Session::errors(const QProcess& process) const
{
    QFile err(logPath(process, "err"));
    // Keeps the last 4000 bytes, or the whole log when it is shorter; a log that cannot be opened
    // gives an empty text.
    return err.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(err.readAll().right(4000)) : QString();
}

} // namespace person
