/*
 * Finds, starts and controls the suite's programs over the user's session bus. Connect asks the
 * current owner of a name for a lease and, failing that, starts the program and asks the new
 * process for an instance. Counting, locking and shutting down all rest on one scan that questions
 * the applications on the bus. Remote calls go to an owner that ownerOf has matched to this Unix
 * user, while registration is left to the AutomationServer singleton.
 */
#include "RunningObjectTable.h"

#include "AutomationObject.h"
#include "AutomationServer.h"
#include "AutomationSettings.h"
#include "BusCall.h"
#include "BusNames.h"
#include "ProgramTable.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QProcess>
#include <QTimer>
#include <QUuid>
#include <csignal>
#include <framework/core/IncomingCallGate.h>
#include <unistd.h>

namespace automation {

namespace {

Q_LOGGING_CATEGORY(lcRot, "kestrawn.automation")

std::function<void(std::uint32_t)>& reporter()
{
    // Built on first use, so a reporter can be installed or looked up whatever order static
    // objects elsewhere are constructed in. It starts empty, which failed() tests for.
    static std::function<void(std::uint32_t)> r;
    return r;
}

// Logs the failure and hands the status back, so that callers can return the result directly.
// Message id 0 means that no message is wanted; without an installed reporter the id goes to the
// log instead.
int failed(Status status, const CString& name, std::uint32_t messageId)
{
    qCInfo(lcRot) << "connecting to" << name.toQString() << "failed:" << StatusText(status);
    if (messageId != 0) {
        if (reporter()) {
            reporter()(messageId);
        } else {
            qCWarning(lcRot) << "message" << messageId;
        }
    }
    return status;
}

// Null while the session bus is not connected, so a caller can give up before it uses the
// interface.
QDBusConnectionInterface* busInterface()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() ? bus.interface() : nullptr;
}

// The unique name that owns `name` and belongs to this user, or empty.
QString ownerOf(const QString& name)
{
    QDBusConnectionInterface* bus = busInterface();
    if (!bus) {
        return {};
    }
    const QDBusReply<QString> owner = bus->serviceOwner(name);
    if (!owner.isValid()) {
        return {};
    }
    // The user is looked up for the unique name, not for `name`. The check and the returned
    // address then concern the same connection, even if `name` changes hands in between.
    const QDBusReply<uint> uid = bus->serviceUid(owner.value());
    return uid.isValid() && uid.value() == ::getuid() ? owner.value() : QString();
}

// Calls a host member that answers an object path and makes a connection from the owner and that
// path. `connection` is assigned only on success; an error or an answer without a path leaves it
// as it was.
Status leaseFrom(const QString& owner, const QString& member, const QVariantList& args,
                 DispatchConnection& connection)
{
    const BusCall::Result r = BusCall::Host(owner, member, args);
    if (r.status != Ok) {
        return r.status;
    }
    const QString path =
        r.values.isEmpty() ? QString() : qdbus_cast<QDBusObjectPath>(r.values.first()).path();
    if (path.isEmpty()) {
        return Failed;
    }
    connection = DispatchConnection(ObjectRef{owner.toStdString(), path.toStdString()}, true);
    return Ok;
}

// Waits, handling events but no user input, until `busName` has an owner, the started process has
// ended, or the time-out. Calls into this program wait too, except the started program's own.
bool waitForName(const QString& busName, qint64 pid)
{
    const IncomingCallGate::Hold waiting([pid] { return pid; });
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusServiceWatcher watcher(busName, bus, QDBusServiceWatcher::WatchForRegistration);
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A program that fails at start-up never registers; notice its end instead of waiting it out.
    QTimer alive;
    // Signal 0 delivers nothing and only tests whether the process exists. The program was started
    // detached, so no QProcess signal would tell of its end.
    QObject::connect(&alive, &QTimer::timeout, &loop, [&] {
        if (::kill(static_cast<pid_t>(pid), 0) != 0) {
            loop.quit();
        }
    });
    // Tested only after the watcher is connected: a name registered before this line is seen here,
    // and one registered after it ends the loop. Testing first would leave a gap in which the
    // registration is missed and the full time-out is spent.
    if (!bus.interface()->isServiceRegistered(busName).value()) {
        deadline.start(Settings::OleTimeoutMs());
        alive.start(200);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The loop ends in the same way for a registration, a dead process and the time-out, so the
    // bus is asked again which it was.
    return bus.interface()->isServiceRegistered(busName).value();
}

// Starts the program with a fresh token in its environment and waits for the bus name derived from
// that token. Because the token is unique, an instance that is already running cannot be mistaken
// for the new one. Until the lease is asked for, every failure is answered as StartFailed; after
// that the status of CreateInstance is passed on.
Status startAndCreate(const ProgramInfo& program, ConnectProgress* progress, DispatchConnection& connection)
{
    const QString executable = ProgramTable::ExecutablePath(program);
    if (executable.isEmpty()) {
        return StartFailed;
    }
    if (progress) {
        progress->Starting(CString(program.program));
    }
    const QString token = QUuid::createUuid().toString(QUuid::Id128);
    QProcess process;
    process.setProgram(executable);
    process.setArguments({QStringLiteral("/Automation")});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KW_AUTOMATION_INSTANCE"), token);
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        return StartFailed;
    }
    const QString instance = BusNames::ForInstance(token);
    if (!waitForName(instance, pid)) {
        return StartFailed;
    }
    const QString owner = ownerOf(instance);
    // The owner is empty if the name was given up again or belongs to another Unix user; both
    // count as a failed start.
    return owner.isEmpty() ? StartFailed : leaseFrom(owner, QStringLiteral("CreateInstance"), {}, connection);
}

struct AppInfo
{
    // The unique bus name, so that a later LockApp or ShutDown reaches the same process that
    // answered AppInfo.
    QString service;
    CString program;
};

// The other programs of `user` against `server` (and this one unless left out).
std::vector<AppInfo> appsRunning(const CString& server, const CString& user, bool otherProgramsOnly,
                                 bool countAutomationStarted)
{
    std::vector<AppInfo> apps;
    QDBusConnectionInterface* bus = busInterface();
    if (!bus) {
        return apps;
    }
    const QString self = BusNames::ForApplication(QCoreApplication::applicationPid());
    if (!otherProgramsOnly) {
        AutomationServer::Instance(); // this program takes part, so it owns its application name
    }
    const QStringList names = bus->registeredServiceNames().value();
    for (const QString& name : names) {
        // Leaving out this program's own name keeps LockAppsRunning and ShutDownAppsRunning, which
        // pass true, from acting on the program that calls them.
        if (!name.startsWith(BusNames::ApplicationPrefix()) || (otherProgramsOnly && name == self)) {
            continue;
        }
        const QString owner = ownerOf(name);
        if (owner.isEmpty()) {
            continue;
        }
        const BusCall::Result r = BusCall::Host(owner, QStringLiteral("AppInfo"));
        // The values used are, in order, program, server, user and whether it was started for
        // automation. A program that fails to answer, or answers with fewer than four, is passed
        // over without an error.
        if (r.status != Ok || r.values.size() < 4) {
            continue;
        }
        const CString appServer(r.values.at(1).toString());
        const CString appUser(r.values.at(2).toString());
        const bool automationStarted = r.values.at(3).toBool();
        // Server and user compare without regard to case, so "LAB1" matches "lab1". With
        // countAutomationStarted false, a program whose fourth value is true is dropped even when
        // both match.
        if (appServer.CompareNoCase(server) == 0 && appUser.CompareNoCase(user) == 0 &&
            (countAutomationStarted || !automationStarted)) {
            apps.push_back(AppInfo{owner, CString(r.values.at(0).toString())});
        }
    }
    return apps;
}

} // namespace

int RunningObjectTable::Register(const CString& name, const CString& server, const CString& project,
                                 const CString& user, AutomationObject& object, std::uint32_t& cookie)
{
    return AutomationServer::Instance().RegisterName(name, object.Adaptor(), server, project, user, cookie);
}

void RunningObjectTable::Revoke(std::uint32_t& cookie)
{
    if (cookie != 0) {
        AutomationServer::Instance().RevokeName(cookie);
        cookie = 0;
    }
}

// A failed lease is not reported at once: the code goes on to start the program, so a second
// process may start while the first still owns the name. The message appears only when that fails
// too. Any lease held in `connection` is released first, even if nothing replaces it.
int RunningObjectTable::Connect(const CString& name, const CString& /*node*/, const CString& /*project*/,
                                const CString& /*user*/, const CString& /*password*/, int option,
                                DispatchConnection& connection, ConnectProgress* progress,
                                std::uint32_t messageId)
{
    connection.Release();
    const CString canonical = BusNames::CanonicalName(name);
    const std::optional<QString> busName = BusNames::ForTableName(canonical);
    if (!busName || !busInterface()) {
        // With a bus name in hand, the missing part is the bus itself, hence Failed; without one,
        // the name has no place on the bus, hence NameNotFound.
        return failed(busName ? Failed : NameNotFound, name, messageId);
    }
    if (option != NewInstance) {
        const QString owner = ownerOf(*busName);
        if (!owner.isEmpty() &&
            leaseFrom(owner, QStringLiteral("Connect"), {canonical.toQString()}, connection) == Ok) {
            return Ok;
        }
    }
    const std::optional<ProgramInfo> program = ProgramTable::Find(canonical);
    if (!program) {
        return failed(NameNotFound, name, messageId);
    }
    const Status started = startAndCreate(*program, progress, connection);
    return started == Ok ? Ok : failed(started, name, messageId);
}

int RunningObjectTable::IsRunning(const CString& name, const CString&, const CString&, const CString&)
{
    const std::optional<QString> busName = BusNames::ForTableName(name);
    // A name held by another Unix user counts as not running, because ownerOf answers empty for
    // it.
    return busName && !ownerOf(*busName).isEmpty() ? 1 : 0;
}

// Nothing is cached: each call questions the programs afresh, so the count is a snapshot that may
// be out of date once it is returned.
int RunningObjectTable::CountAppsRunning(const CString& server, const CString& user, bool otherProgramsOnly,
                                         bool countAutomationStarted)
{
    return static_cast<int>(appsRunning(server, user, otherProgramsOnly, countAutomationStarted).size());
}

// A program counts only when its first answered value is true. If three are found and one answers
// false, two names are added and the result is 2. Names are appended, so `programs` keeps what it
// already held.
int RunningObjectTable::LockAppsRunning(const CString& server, const CString& user, int lock,
                                        std::vector<CString>& programs)
{
    int locked = 0;
    for (const AppInfo& app : appsRunning(server, user, true, true)) {
        const BusCall::Result r = BusCall::Host(app.service, QStringLiteral("LockApp"), {lock != 0});
        if (r.status == Ok && !r.values.isEmpty() && r.values.first().toBool()) {
            programs.push_back(app.program);
            ++locked;
        }
    }
    return locked;
}

// Counts the requests answered with Ok. Nothing here waits for the programs to end.
int RunningObjectTable::ShutDownAppsRunning(const CString& server, const CString& user)
{
    int asked = 0;
    for (const AppInfo& app : appsRunning(server, user, true, true)) {
        if (BusCall::Host(app.service, QStringLiteral("ShutDown")).status == Ok) {
            ++asked;
        }
    }
    return asked;
}

int RunningObjectTable::ShutDownProgram(const CString& name)
{
    const std::optional<QString> busName = BusNames::ForTableName(BusNames::CanonicalName(name));
    const QString owner = busName ? ownerOf(*busName) : QString();
    // The second test compares with this program's own unique name, so a program cannot shut
    // itself down through a name it registered.
    if (owner.isEmpty() || owner == QDBusConnection::sessionBus().baseService()) {
        return NameNotFound;
    }
    return BusCall::Host(owner, QStringLiteral("ShutDown")).status;
}

// Replaces the earlier reporter; an empty function brings back the fallback of logging the id.
void RunningObjectTable::SetMessageReporter(std::function<void(std::uint32_t)> r)
{
    reporter() = std::move(r);
}

} // namespace automation
