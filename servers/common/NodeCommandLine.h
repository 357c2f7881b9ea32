// What every node server starts from: where it listens (its local socket, and TCP where the machine
// settings or --port say so), whether it was started for tests and on the manual clock, the node credential
// and the laboratory database, read from the command line over its group of settings. A server adds
// options of its own before Parse and reads them from Parser afterwards.
#pragma once

#include "NodeServer.h"

#include <QCommandLineParser>
#include <QString>
#include <base/data/SqlDatabaseLocation.h>

class QCoreApplication;

class NodeCommandLine
{
public:
    // `settings`: the server's group of settings ("Acquisition"); the port and socket when it names none.
    NodeCommandLine(QString settings, uint defaultPort, QString defaultSocket);

    QCommandLineParser& Parser() { return m_parser; }
    // Reads the command line and the settings: 0, or the exit status of a refusal (its reason on stderr).
    int Parse(const QCoreApplication& app);
    const NodeServerOptions& Connections() const { return m_connections; }
    const SqlDatabaseLocation& Database() const { return m_database; }
    bool ManualClock() const { return m_manualClock; }

    // Says why the server does not start, after the program's name; the exit status of a refusal.
    static int Refuse(const QString& why);

private:
    QString m_settings;
    uint m_defaultPort;
    QString m_defaultSocket;
    QCommandLineParser m_parser;
    NodeServerOptions m_connections;
    SqlDatabaseLocation m_database;
    bool m_manualClock = false;
};

// Starts `server`, ends it on SIGTERM or SIGINT arriving on `stopSignals` (StopSignals::Block), says where
// it listens on stdout ("socket PATH", then "port N" with TCP) and runs the event loop: the exit status.
int RunNodeServer(NodeServer& server, int stopSignals);
