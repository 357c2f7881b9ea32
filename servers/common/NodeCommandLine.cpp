/*
 * Gathers a node server's options from three sources, then starts the server and runs it. For the
 * address, port and socket path, a command-line option wins over the setting, and the setting over
 * the default. Parse also changes state the whole process shares, the password hash limits and the
 * clock's mode, so it must run before the server's Start derives its key.
 */
#include "NodeCommandLine.h"

#include "StopSignals.h"

#include <QCoreApplication>
#include <base/data/Environment.h>
#include <cstdio>
#include <framework/core/FrameworkClock.h>

namespace {

const QCommandLineOption kAddress(QStringLiteral("address"), QStringLiteral("Address to listen on."),
                                  QStringLiteral("address"));
const QCommandLineOption kPort(QStringLiteral("port"), QStringLiteral("Port (0: any free one)."),
                               QStringLiteral("port"));
const QCommandLineOption kManualClock(QStringLiteral("manual-clock"),
                                      QStringLiteral("Time moves only when a test says so."));
const QCommandLineOption kTest(QStringLiteral("test"),
                               QStringLiteral("Started for tests: the key costs little to derive, and faults "
                                              "and the clock may be set."));
const QCommandLineOption kSocket(QStringLiteral("socket"), QStringLiteral("The local socket's path."),
                                 QStringLiteral("path"));
const QCommandLineOption kDatabase(QStringLiteral("database"),
                                   QStringLiteral("SQLite folder of the laboratory database."),
                                   QStringLiteral("folder"));

} // namespace

NodeCommandLine::NodeCommandLine(QString settings, uint defaultPort, QString defaultSocket)
    : m_settings(std::move(settings)), m_defaultPort(defaultPort), m_defaultSocket(std::move(defaultSocket))
{
    m_parser.addHelpOption();
    m_parser.addOptions({kAddress, kPort, kManualClock, kTest, kSocket, kDatabase});
}

int NodeCommandLine::Refuse(const QString& why)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(why));
    // Status 2 tells a refused option or setting from the 1 that RunNodeServer returns when Start
    // fails.
    return 2;
}

int NodeCommandLine::Parse(const QCoreApplication& app)
{
    // process() ends the program itself on --help or an unknown option, so neither comes back as a
    // return value here.
    m_parser.process(app);
    const auto setting = [this](const char* key) { return m_settings + u'/' + QLatin1String(key); };
    m_connections.address =
        m_parser.isSet(kAddress)
            ? m_parser.value(kAddress)
            : Environment::Value(setting("Address"), QStringLiteral("127.0.0.1")).toString();
    bool portOk = true;
    const uint port = m_parser.isSet(kPort)
                          ? m_parser.value(kPort).toUInt(&portOk)
                          : Environment::Value(setting("Port"), m_defaultPort).toUInt(&portOk);
    // Text such as "abc" clears portOk; 65536 parses but would wrap to 0 in quint16, which means
    // any free port.
    if (!portOk || port > 65535)
        return Refuse(QStringLiteral("not a port number"));
    m_connections.port = quint16(port);
    // --port opens TCP even as --port 0; a Port setting alone does not, it needs ListenTcp as
    // well.
    m_connections.tcp =
        m_parser.isSet(kPort) || Environment::MachineValue(setting("ListenTcp"), false).toBool();
    m_connections.socketPath = m_parser.isSet(kSocket)
                                   ? m_parser.value(kSocket)
                                   : Environment::Value(setting("Socket"), m_defaultSocket).toString();
    m_connections.socketGroup = Environment::MachineValue(setting("SocketGroup")).toString();
    m_connections.testing = m_parser.isSet(kTest);
    m_manualClock = m_parser.isSet(kManualClock);
    // Refused before the hash limits or the clock are touched.
    if (m_manualClock && !m_connections.testing)
        return Refuse(QStringLiteral("the manual clock is for servers started for tests (--test)"));
    // A test server's key costs little to derive, for the server and for each client.
    if (m_connections.testing)
        Password::SetHashLimits(Password::HashLimits::Minimum);
    m_connections.credential = Environment::InstrumentServerCredential();
    // Asked apart from the credential, because NodeServer::Start keeps TCP closed when this is
    // false, whatever credential it holds.
    m_connections.credentialConfigured =
        !Environment::MachineValue(QStringLiteral("InstrumentServer/Credential")).toString().isEmpty();
    m_database = Environment::DatabaseLocation();
    if (m_parser.isSet(kDatabase)) {
        // A folder given here takes the machine's wait for a busy writer all the same.
        const int busyTimeoutMs = m_database.busyTimeoutMs;
        // This replaces the whole location, its timeout included, hence the copy above.
        m_database = SqlDatabaseLocation::SQLiteFolder(m_parser.value(kDatabase));
        m_database.busyTimeoutMs = busyTimeoutMs;
    }
    if (m_manualClock)
        FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
    return 0;
}

int RunNodeServer(NodeServer& server, int stopSignals)
{
    QString error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(error));
        return 1;
    }
    StopSignals::QuitOn(stopSignals, &server);
    std::printf("socket %s\n", qPrintable(server.SocketPath()));
    // With port 0 asked for, this is the port the system chose; without a TCP listener it is 0 and
    // no line is printed.
    if (server.TcpPort() != 0)
        std::printf("port %u\n", unsigned(server.TcpPort()));
    // Stdout into a pipe is buffered, and exec() returns only when the server ends: unflushed,
    // these lines would not reach a waiting reader.
    std::fflush(stdout);
    return QCoreApplication::exec();
}
