// A kestrawn-acqd started for tests (--test) on a local socket of its own, with the manual clock and, when
// asked, a free loopback TCP port; and the systems the tests share: "LC1" made of an autosampler, an
// isocratic pump, a UV and a PDA detector.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <model/data/acquisition/ASUtil.h>
#include <utility>
#include <vector>

// A minute of the server's manual clock.
inline constexpr int kMinuteMs = 60000;

// An instrument of a test system: type and bus address, and a service date ("" for none).
struct TestInstrument
{
    int type;
    int address;
    const char* serviceDate = "";
};

class AcqServerProcess
{
public:
    ~AcqServerProcess();

    // Starts the server on the database folder (none: the machine settings' database) and simulation
    // folder, with a state folder of its own; false with a gtest failure added.
    bool Start(const QString& databaseFolder, const QString& simulationFolder, bool tcp = false);
    // Further options for the next start (a system on the bus from the start, the bus card's status).
    void SetOptions(const QStringList& options) { m_options = options; }
    // Whether the server runs on the manual clock (the default) or on real time.
    void SetManualClock(bool manual) { m_manualClock = manual; }
    // The state folder of the next Start, in place of a new one.
    void SetStateFolder(const QString& folder) { m_nextState = folder; }
    // Starts it again on the same folders, as after a crash.
    bool Restart();
    quint16 Port() const { return m_port; }
    const QString& SocketPath() const { return m_socket; }
    const QString& StateFolder() const { return m_state; }
    qint64 ProcessId() const;
    // What the server wrote to stderr since it was first started.
    QByteArray Log() const;
    bool IsRunning() const;
    void Kill();
    // The most memory the process has held so far (VmHWM), in KiB; -1 when it cannot be read.
    qint64 PeakMemoryKiB() const;
    // SIGTERM, as a service manager stops the server.
    void Terminate();
    // A bounded wait for the process to end on its own; true when it did.
    bool WaitForExit();

    // Runs a server with these arguments alone that is expected to refuse to start: its exit code once it
    // ended (-1 when it did not end within a bounded wait), with what it said on stderr in `errors`.
    static int Refusal(const QStringList& args, QByteArray& errors);

    // A node client connected with the node credential.
    std::unique_ptr<ASUtil> Node();
    // Puts the four instruments on the bus and brings system LC1 on line.
    bool MakeSystem(ASUtil& node, const char* name = "LC1");
    // Puts these instruments on the bus and brings system `name` of them on line; gtest failures added.
    static void MakeSystem(ASUtil& node, const char* name, const std::vector<TestInstrument>& instruments);
    // A new simulation folder holding each system's column model (system name, its JSON text).
    static QString SimulationFolder(const std::vector<std::pair<const char*, const char*>>& systems);

private:
    bool start();

    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    QString m_database;
    QString m_simulation;
    QString m_state;
    QString m_nextState;
    QString m_socket;
    QString m_log;
    bool m_tcp = false;
    bool m_manualClock = true;
    QStringList m_options;
};
