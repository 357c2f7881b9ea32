// kestrawn-acqd: this computer's acquisition server. It hosts the node's instrument bus with simulated
// instruments and runs the systems made of them.
//
//   kestrawn-acqd [--socket PATH] [--address A] [--port N] [--test] [--manual-clock] [--database FOLDER]
//                 [--simulation FOLDER] [--state FOLDER] [--demo-system NAME] [--bus-status N]
//
// Clients of this computer connect to the local socket ("Acquisition/Socket"; its folder admits the group
// "Acquisition/SocketGroup"). TCP is opened only when the machine settings say so ("Acquisition/ListenTcp")
// or --port is given, on "Acquisition/Address" and "Acquisition/Port". The node credential, database,
// simulation and state folder come from the settings ("InstrumentServer/Credential", [Database],
// "Acquisition/SimulationFolder", "Acquisition/StateFolder"); the options override them. --test allows
// fault injection, the manual clock, a demonstration system on the bus from the start and the bus card's
// status. The first line on stdout is "socket PATH", then "port N" with TCP.
#include "AcqServer.h"
#include "StopSignals.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStandardPaths>
#include <base/data/Environment.h>
#include <cstdio>
#include <framework/core/FrameworkClock.h>
#include <model/data/acquisition/AcqEndpoint.h>

int main(int argc, char** argv)
{
    // A run in progress keeps what it acquired when the server is stopped by a signal.
    const int signalDescriptor = StopSignals::Block();

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrawn-acqd"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption addressOption(QStringLiteral("address"), QStringLiteral("Address to listen on."),
                                           QStringLiteral("address"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port (0: any free one)."),
                                        QStringLiteral("port"));
    const QCommandLineOption manualOption(
        QStringLiteral("manual-clock"), QStringLiteral("Time moves only on AdvanceClock requests (tests)."));
    const QCommandLineOption testOption(
        QStringLiteral("test"), QStringLiteral("Started for tests: faults and the clock may be set."));
    const QCommandLineOption socketOption(QStringLiteral("socket"),
                                          QStringLiteral("The local socket's path."), QStringLiteral("path"));
    const QCommandLineOption databaseOption(QStringLiteral("database"),
                                            QStringLiteral("SQLite folder of the laboratory database."),
                                            QStringLiteral("folder"));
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
    const QCommandLineOption busStatusOption(
        QStringLiteral("bus-status"),
        QStringLiteral("Test servers: what the bus card reports (0: in order)."), QStringLiteral("status"));
    parser.addOptions({addressOption, portOption, manualOption, testOption, socketOption, databaseOption,
                       simulationOption, stateOption, demoSystemOption, busStatusOption});
    parser.process(app);

    AcqServerOptions options;
    options.address = parser.isSet(addressOption) ? parser.value(addressOption)
                                                  : Environment::Value(QStringLiteral("Acquisition/Address"),
                                                                       QStringLiteral("127.0.0.1"))
                                                        .toString();
    bool portOk = true;
    const uint port = parser.isSet(portOption)
                          ? parser.value(portOption).toUInt(&portOk)
                          : Environment::Value(QStringLiteral("Acquisition/Port"), AcqEndpoint::kDefaultPort)
                                .toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "kestrawn-acqd: not a port number\n");
        return 2;
    }
    options.port = quint16(port);
    options.tcp = parser.isSet(portOption) ||
                  Environment::MachineValue(QStringLiteral("Acquisition/ListenTcp"), false).toBool();
    options.socketPath = parser.isSet(socketOption) ? parser.value(socketOption)
                                                    : Environment::Value(QStringLiteral("Acquisition/Socket"),
                                                                         AcqEndpoint::DefaultSocketPath())
                                                          .toString();
    options.socketGroup = Environment::MachineValue(QStringLiteral("Acquisition/SocketGroup")).toString();
    options.testing = parser.isSet(testOption);
    options.manualClock = parser.isSet(manualOption);
    if (options.manualClock && !options.testing) {
        std::fprintf(stderr, "kestrawn-acqd: the manual clock is for servers started for tests (--test)\n");
        return 2;
    }
    if ((parser.isSet(demoSystemOption) || parser.isSet(busStatusOption)) && !options.testing) {
        std::fprintf(stderr, "kestrawn-acqd: a bus set up from the command line is for servers started for "
                             "tests (--test)\n");
        return 2;
    }
    options.demoSystem = parser.value(demoSystemOption);
    bool statusOk = true;
    options.busStatus = parser.isSet(busStatusOption) ? parser.value(busStatusOption).toInt(&statusOk) : 0;
    if (!statusOk) {
        std::fprintf(stderr, "kestrawn-acqd: not a bus status\n");
        return 2;
    }
    // A test server's key costs little to derive, for the server and for each client.
    if (options.testing)
        Password::SetHashLimits(Password::HashLimits::Minimum);
    options.credential = Environment::InstrumentServerCredential();
    options.context.database = Environment::DatabaseLocation();
    if (parser.isSet(databaseOption)) {
        // A folder given here takes the machine's wait for a busy writer all the same.
        const int busyTimeoutMs = options.context.database.busyTimeoutMs;
        options.context.database = SqlDatabaseLocation::SQLiteFolder(parser.value(databaseOption));
        options.context.database.busyTimeoutMs = busyTimeoutMs;
    }
    options.context.simulationFolder =
        parser.isSet(simulationOption)
            ? parser.value(simulationOption)
            : Environment::Value(QStringLiteral("Acquisition/SimulationFolder")).toString();
    options.context.node = Environment::ComputerName().toQString();
    options.context.stateFolder =
        parser.isSet(stateOption)
            ? parser.value(stateOption)
            : Environment::Value(QStringLiteral("Acquisition/StateFolder"),
                                 QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                  .toString();

    if (options.manualClock)
        FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);

    AcqServer server(std::move(options));
    QString error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "kestrawn-acqd: %s\n", qPrintable(error));
        return 1;
    }
    StopSignals::QuitOn(signalDescriptor, &app);
    std::printf("socket %s\n", qPrintable(server.SocketPath()));
    if (server.TcpPort() != 0)
        std::printf("port %u\n", unsigned(server.TcpPort()));
    std::fflush(stdout);
    return app.exec();
}
