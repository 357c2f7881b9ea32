// What the acquisition benchmarks share: the demonstration lab on a scratch SQLite database with the
// administrator logged on, a kestrawn-acqd of this build on its manual clock serving it, system LC1 of an
// autosampler, a pump and four UV detectors, and a 60-minute run of one injection sampled at 20 Hz on
// every detector. The workstation's clients reach the server over the loopback interface; the node's own
// connection, which alone may move the server's clock, over its local socket. And the program's main
// window to open the windows in.
#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <bench/common/DemoLab.h>
#include <memory>
#include <model/data/acquisition/ASUtil.h>

class ChromSys;
class MDIFrameWnd;
class TolvaneApp;

namespace liverun {

constexpr char kSystem[] = "LC1";
constexpr int kDetectors = 4;
constexpr float kRunMinutes = 60.0f;
constexpr double kSamplesPerSecond = 20.0;

// Ends the benchmark with the reason on standard error.
[[noreturn]] void Fail(const char* what, int rc = 0);

// Points the user's and the machine's settings of this process and its server at a scratch folder of the
// run, with an instrument-server credential of its own; first in main, before anything reads a setting.
void IsolateSettings();

class LiveRunLab
{
public:
    LiveRunLab();
    ~LiveRunLab();

    // A client of LC1 for the administrator, over the loopback interface.
    std::unique_ptr<ChromSys> Connect();
    // Through `client`: the detectors set to 20 Hz, the 60-minute injection queued and the clocks (this
    // process's and the server's) moved `minutes` into it.
    void StartRun(ChromSys& client, int minutes);
    // Both clocks moved on together.
    void Advance(quint32 ms);

private:
    QByteArray serverLine();
    void makeSystem();

    std::unique_ptr<DemoLab> m_lab; // made once the clock is the manual one
    QTemporaryDir m_serverFolder;
    QProcess m_server;
    QString m_socket;
    quint16 m_port = 0;
    std::unique_ptr<ASUtil> m_node;
};

// The program's main window as a start makes it, 1600 x 1000 on the offscreen screen, with its templates;
// any dialog that opens on the way is left at once.
class Workstation
{
public:
    Workstation();
    ~Workstation();

    TolvaneApp* app = nullptr;
    MDIFrameWnd* frame = nullptr;
};

} // namespace liverun
