// kestrawn-acqd: this computer's acquisition server. It hosts the node's instrument bus with simulated
// instruments and runs the systems made of them.
//
//   kestrawn-acqd [--socket PATH] [--address A] [--port N] [--test] [--manual-clock] [--database FOLDER]
//                 [--simulation FOLDER] [--state FOLDER] [--demo-system NAME [--demo-collector]]
//                 [--bus-status N]
//
// Clients of this computer connect to the local socket ("Acquisition/Socket"; its folder admits the group
// "Acquisition/SocketGroup"). TCP is opened only when the machine settings say so ("Acquisition/ListenTcp")
// or --port is given, on "Acquisition/Address" and "Acquisition/Port". The node credential, database,
// simulation and state folder come from the settings ("InstrumentServer/Credential", [Database],
// "Acquisition/SimulationFolder", "Acquisition/StateFolder"); the options override them. --test allows
// fault injection, the manual clock, a demonstration system on the bus from the start and the bus card's
// status. The first line on stdout is "socket PATH", then "port N" with TCP.
#include "AcqServer.h"
#include "NodeCommandLine.h"
#include "StopSignals.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <base/data/Environment.h>
#include <base/data/Migrations.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlStatus.h>
#include <model/data/acquisition/AcqEndpoint.h>

namespace {

// Why the server may not work on the laboratory database: a shared schema that a newer program migrated,
// or one migrated with other text. "" otherwise, also when the database cannot be reached now: acquired
// data waits in the journal until it can.
QString refusedDatabase(const SqlDatabaseLocation& database)
{
    std::unique_ptr<SqlConnection> shared;
    if (SqlConnection::Open(database, QString(), shared) != 0)
        return QString();
    const int rc = Migrations::Check(*shared, Migrations::SchemaKind::Shared);
    return rc == SQL_ERR_SCHEMA_NEWER || rc == SQL_ERR_MIGRATION_CHANGED ? SqlLastErrorText() : QString();
}

} // namespace

int main(int argc, char** argv)
{
    // A run in progress keeps what it acquired when the server is stopped by a signal.
    const int stopSignals = StopSignals::Block();

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrawn-acqd"));

    NodeCommandLine line(QStringLiteral("Acquisition"), AcqEndpoint::kDefaultPort,
                         AcqEndpoint::DefaultSocketPath());
    const QCommandLineOption simulationOption(QStringLiteral("simulation"),
                                              QStringLiteral("Folder of the systems' column-model files."),
                                              QStringLiteral("folder"));
    const QCommandLineOption stateOption(QStringLiteral("state"),
                                         QStringLiteral("Folder of the journals and the saved state."),
                                         QStringLiteral("folder"));
    const QCommandLineOption demoSystemOption(
        QStringLiteral("demo-system"),
        QStringLiteral("Test servers: a system of the demonstration instruments on the bus, on line."),
        QStringLiteral("name"));
    const QCommandLineOption demoCollectorOption(
        QStringLiteral("demo-collector"),
        QStringLiteral(
            "Test servers: the system on the bus is a preparative one, with a fraction collector."));
    const QCommandLineOption busStatusOption(
        QStringLiteral("bus-status"),
        QStringLiteral("Test servers: what the bus card reports (0: in order)."), QStringLiteral("status"));
    const QCommandLineOption nodeOption(
        QStringLiteral("node"),
        QStringLiteral("Test servers: the node name the laboratory's systems know this computer by."),
        QStringLiteral("name"));
    QCommandLineParser& parser = line.Parser();
    parser.addOptions(
        {simulationOption, stateOption, demoSystemOption, demoCollectorOption, busStatusOption, nodeOption});
    if (const int rc = line.Parse(app); rc != 0)
        return rc;

    AcqServerOptions options;
    options.connections = line.Connections();
    options.manualClock = line.ManualClock();
    if ((parser.isSet(demoSystemOption) || parser.isSet(demoCollectorOption) ||
         parser.isSet(busStatusOption) || parser.isSet(nodeOption)) &&
        !options.connections.testing)
        return NodeCommandLine::Refuse(
            QStringLiteral("a bus set up from the command line is for servers started for tests (--test)"));
    options.demoSystem = parser.value(demoSystemOption);
    options.demoCollector = parser.isSet(demoCollectorOption);
    bool statusOk = true;
    options.busStatus = parser.isSet(busStatusOption) ? parser.value(busStatusOption).toInt(&statusOk) : 0;
    if (!statusOk)
        return NodeCommandLine::Refuse(QStringLiteral("not a bus status"));
    options.context.database = line.Database();
    if (const QString why = refusedDatabase(options.context.database); !why.isEmpty())
        return NodeCommandLine::Refuse(why);
    options.context.simulationFolder =
        parser.isSet(simulationOption)
            ? parser.value(simulationOption)
            : Environment::Value(QStringLiteral("Acquisition/SimulationFolder")).toString();
    options.context.node =
        parser.isSet(nodeOption) ? parser.value(nodeOption) : Environment::ComputerName().toQString();
    options.context.stateFolder =
        parser.isSet(stateOption)
            ? parser.value(stateOption)
            : Environment::Value(QStringLiteral("Acquisition/StateFolder"),
                                 QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                  .toString();

    AcqServer server(std::move(options));
    return RunNodeServer(server, stopSignals);
}
