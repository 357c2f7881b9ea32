// A kestrawn-procd started for tests (--test, the manual clock) on a local socket of its own and a given
// SQLite database folder (none: the machine settings' database); this process's ProcessingServer clients
// reach it while it lives.
#pragma once

#include <QProcess>
#include <QString>
#include <memory>

class ProcServerProcess
{
public:
    ~ProcServerProcess();

    // False with a gtest failure added.
    bool Start(const QString& databaseFolder);
    void Kill();
    // How many times the server noted that member call so far (it notes each before it answers).
    int MemberCalls(int member);

private:
    std::unique_ptr<QProcess> m_process;
    QByteArray m_output; // what the server printed after its socket
};
