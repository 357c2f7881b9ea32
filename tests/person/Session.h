// A person's fresh account on this computer: a new home with its own settings and data folders, the
// demonstration laboratory database made as scripts/run makes it, and the programs of the build started
// from that home on the display. The programs still running when the session ends are stopped.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class InstrumentServer;

namespace person {

using namespace std::chrono_literals;

class Session
{
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool isValid() const { return m_home.isValid(); }
    QString home() const { return m_home.path(); }
    // Where the first-use laboratory database lies, as scripts/run places it.
    QString labFolder() const;

    // Creates the demonstration database with the account `user`; every account gets `password`,
    // handed over through the environment. Empty on success, else what went wrong.
    QString createDemoLab(const QString& user, const QString& password);
    // Starts kestrawn-acqd on a local socket in the person's home, points the person's settings at it and
    // puts the demonstration system on its bus. On the manual clock (a server started for tests) its runs
    // move only as advanceAcquisitionClock moves them, so that a test need not wait their real time.
    QString startAcquisitionServer(bool manualClock = false);
    // Moves the manual clock of the acquisition server on by `step`, `times` times over; each step answers
    // once everything due by then has happened. Empty on success, else what went wrong.
    QString advanceAcquisitionClock(std::chrono::milliseconds step, int times = 1);
    // Starts kestrawn-acqd for tests (--test) with `options` (a demonstration system or the bus card's
    // status, say) on a local socket in the person's home and points the person's settings at it; only
    // what the options name goes on its bus.
    QString startTestAcquisitionServer(const QStringList& options);
    // Runs kestrawn-admin on the laboratory with `args` as its administrator `admin`, whose password goes
    // through the environment. Empty on success, else what went wrong.
    QString administer(const QString& admin, const QString& password, const QStringList& args);
    // Starts kestrawn-procd on a local socket in the person's home and points the person's settings at it.
    QString startProcessingServer();
    // Starts a program of the build (bin/<name>) from the person's home.
    QProcess& start(const QString& name, const QStringList& args = {});
    // Waits until the program ends; its exit code, or nothing when it still runs or crashed.
    static std::optional<int> waitForExit(QProcess& process, std::chrono::milliseconds timeout = 30s);

    // The end of what a program wrote on its standard error so far.
    QString errors(const QProcess& process) const;

private:
    // Starts the server `name` on `socket` over the laboratory database and names the socket in the
    // person's settings under `setting` once it listens.
    QString startServer(const QString& name, const QString& socket, const QString& setting,
                        const QStringList& options = {});
    QProcessEnvironment environment() const;
    QString logPath(const QProcess& process, const char* stream) const;

    QString acquisitionSocket() const;

    QTemporaryDir m_home;
    std::unique_ptr<InstrumentServer> m_clock;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace person
