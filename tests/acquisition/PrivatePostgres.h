// A PostgreSQL server of one test's own (scripts/pg-cluster, as the suite makes its shared one), for a test
// that stops and starts it: the shared server must stay up for the other tests. Removed at the end.
#pragma once

#include <QTemporaryDir>
#include <base/data/SqlDatabaseLocation.h>

class PrivatePostgres
{
public:
    PrivatePostgres();
    ~PrivatePostgres();

    // Makes the cluster and starts it on a free loopback port; false when PostgreSQL cannot run here.
    bool Start();
    bool Stop();
    // Starts it again on the same port, as after a restart.
    bool StartAgain();
    // Stops every process of the server where it stands (SIGSTOP), as a hung database does: connections
    // stay open and their queries never answer. Thaw lets them go on.
    bool Freeze();
    bool Thaw();
    // Its maintenance database "postgres", which the test makes a laboratory database of.
    SqlDatabaseLocation Location() const;
    int Port() const { return m_port; }

private:
    bool run(const QStringList& args, QByteArray* out = nullptr) const;
    // Sends `signal` to the server's first process and its children.
    bool signalAll(int signal) const;

    QTemporaryDir m_dir;
    int m_port = 0;
    bool m_running = false;
    bool m_frozen = false;
};
