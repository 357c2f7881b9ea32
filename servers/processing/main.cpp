// kestrawn-procd: this computer's processing server. It runs the requests that project windows queue:
// processing and export, one at a time, each for the user who asked. It has no window.
//
//   kestrawn-procd [--socket PATH] [--address A] [--port N] [--test] [--manual-clock] [--database FOLDER]
//
// Clients of this computer connect to the local socket ("Processing/Socket"; its folder admits the group
// "Processing/SocketGroup"). TCP is opened only when the machine settings say so ("Processing/ListenTcp") or
// --port is given, on "Processing/Address" and "Processing/Port". The node credential and database come
// from the settings ("InstrumentServer/Credential", [Database]); the printers offered from
// "Processing/Printers". The first line on stdout is "socket PATH", then "port N" with TCP; each member
// call then adds "member N".
#include "ProcServer.h"
#include "StopSignals.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <base/data/Environment.h>
#include <cstdio>
#include <framework/core/FrameworkClock.h>
#include <model/data/acquisition/ProcessingServer.h>

int main(int argc, char** argv)
{
    // A request in progress is taken up again by the next start: its queue row says it was running.
    const int signalDescriptor = StopSignals::Block();

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrawn-procd"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption addressOption(QStringLiteral("address"), QStringLiteral("Address to listen on."),
                                           QStringLiteral("address"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port (0: any free one)."),
                                        QStringLiteral("port"));
    const QCommandLineOption manualOption(
        QStringLiteral("manual-clock"), QStringLiteral("The framework clock moves only when told (tests)."));
    const QCommandLineOption testOption(QStringLiteral("test"),
                                        QStringLiteral("Started for tests: the key costs little to derive."));
    const QCommandLineOption socketOption(QStringLiteral("socket"),
                                          QStringLiteral("The local socket's path."), QStringLiteral("path"));
    const QCommandLineOption databaseOption(QStringLiteral("database"),
                                            QStringLiteral("SQLite folder of the laboratory database."),
                                            QStringLiteral("folder"));
    parser.addOptions({addressOption, portOption, manualOption, testOption, socketOption, databaseOption});
    parser.process(app);

    ProcServerOptions options;
    options.address = parser.isSet(addressOption) ? parser.value(addressOption)
                                                  : Environment::Value(QStringLiteral("Processing/Address"),
                                                                       QStringLiteral("127.0.0.1"))
                                                        .toString();
    bool portOk = true;
    const uint port = parser.isSet(portOption) ? parser.value(portOption).toUInt(&portOk)
                                               : Environment::Value(QStringLiteral("Processing/Port"),
                                                                    ProcessingServer::kDefaultPort)
                                                     .toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "kestrawn-procd: not a port number\n");
        return 2;
    }
    options.port = quint16(port);
    options.tcp = parser.isSet(portOption) ||
                  Environment::MachineValue(QStringLiteral("Processing/ListenTcp"), false).toBool();
    options.socketPath =
        parser.isSet(socketOption)
            ? parser.value(socketOption)
            : Environment::Value(QStringLiteral("Processing/Socket"), ProcessingServer::DefaultSocketPath())
                  .toString();
    options.socketGroup = Environment::MachineValue(QStringLiteral("Processing/SocketGroup")).toString();
    options.testing = parser.isSet(testOption);
    if (parser.isSet(manualOption) && !options.testing) {
        std::fprintf(stderr, "kestrawn-procd: the manual clock is for servers started for tests (--test)\n");
        return 2;
    }
    if (options.testing)
        Password::SetHashLimits(Password::HashLimits::Minimum);
    options.credential = Environment::InstrumentServerCredential();
    options.database = Environment::DatabaseLocation();
    if (parser.isSet(databaseOption)) {
        const int busyTimeoutMs = options.database.busyTimeoutMs;
        options.database = SqlDatabaseLocation::SQLiteFolder(parser.value(databaseOption));
        options.database.busyTimeoutMs = busyTimeoutMs;
    }
    options.node = Environment::ComputerName();
    options.printers = Environment::Value(QStringLiteral("Processing/Printers")).toStringList();
    if (parser.isSet(manualOption))
        FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);

    ProcServer server(std::move(options));
    QString error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "kestrawn-procd: %s\n", qPrintable(error));
        return 1;
    }
    StopSignals::QuitOn(signalDescriptor, &app);
    std::printf("socket %s\n", qPrintable(server.SocketPath()));
    if (server.TcpPort() != 0)
        std::printf("port %u\n", unsigned(server.TcpPort()));
    std::fflush(stdout);
    return app.exec();
}
