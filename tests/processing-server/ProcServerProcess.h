// A kestrawn-procd started for tests (--test, the manual clock) on a local socket of its own and a given
// SQLite database folder; this process's ProcessingServer clients reach it while it lives.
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

private:
    std::unique_ptr<QProcess> m_process;
};
