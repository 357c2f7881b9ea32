// How long a program that hands Merivane an instrument method waits for it: from the start of the process
// with the automation switch to the moment it owns the instance name its caller gave it on the session
// bus. The median of ten starts is printed against the goal (bench/goals.txt). Each start is a fresh
// process beside this program, ended once it was reached.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <bench/common/BenchGoals.h>
#include <cstdio>
#include <framework/ui/automation/BusNames.h>
#include <vector>

namespace {

constexpr int kStarts = 10;
constexpr int kStartTimeoutMs = 30'000;

// Milliseconds until the started Merivane owns its instance name; negative when it never does.
double timeOneStart(const QString& program)
{
    const QString token = QUuid::createUuid().toString(QUuid::Id128);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KW_AUTOMATION_INSTANCE"), token);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    const QString name = automation::BusNames::ForInstance(token);
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    QElapsedTimer clock;
    clock.start();
    process.start(program, {QStringLiteral("/Automation")});
    double reached = -1.0;
    while (clock.elapsed() < kStartTimeoutMs && process.state() != QProcess::NotRunning) {
        if (bus->isServiceRegistered(name).value()) {
            reached = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::usleep(500);
    }
    process.kill();
    process.waitForFinished();
    return reached;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::fprintf(stderr, "no session bus: run under dbus-run-session\n");
        return 1;
    }
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("merivane"));
    std::vector<double> times;
    for (int i = 0; i < kStarts; ++i) {
        const double ms = timeOneStart(program);
        if (ms < 0) {
            std::fprintf(stderr, "start %d never owned its name on the bus\n", i + 1);
            return 1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    benchgoals::report("merivane.start", times[times.size() / 2]);
    return 0;
}
