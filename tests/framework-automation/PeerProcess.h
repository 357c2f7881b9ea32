// The test's other process (kw-automation-testpeer) and bounded waits for bus events. The waits handle
// events while they wait, so this process keeps serving its own objects; none of them sleeps.
#pragma once

#include <QProcess>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace kwtest {

// Handles events until `done` holds or `timeoutMs` of wall-clock time have passed; answers `done()`.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000);

QString peerExecutable();

// Writes a setting where this process and the peers it starts read it (the user's settings file).
void setSetting(const QString& key, const QVariant& value);

// A program path that names no file, for settings that must make a start fail.
QString missingProgram();

class PeerProcess
{
public:
    explicit PeerProcess(const QStringList& args);
    ~PeerProcess();

    // Waits for the next line the peer prints; empty when it printed none in time.
    QByteArray nextLine(int timeoutMs = 10000);
    void send(const QByteArray& line);
    // Closes the peer's input, which ends it, and waits for its end.
    bool finish(int timeoutMs = 10000);
    bool waitForExit(int timeoutMs = 10000);
    bool running() const { return m_process.state() != QProcess::NotRunning; }

private:
    QProcess m_process;
    QByteArray m_buffer;
};

} // namespace kwtest
