// kestrawn-admin: creates and administers a laboratory database (an SQLite folder or the schemas of a
// PostgreSQL database): users, user types, projects, systems, and a demonstration database.
#include "AdminCommands.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <base/data/Environment.h>
#include <cstdio>

namespace {

// Turns a comma separated list into integers in the order given. `ok` is overwritten on entry, so
// a caller reading several lists must combine the results itself. An empty text gives an empty
// list with `ok` true, which is how an option that was not given passes.
QList<int> numbers(const QString& list, bool& ok)
{
    QList<int> out;
    ok = true;
    // Empty parts are dropped but blank ones are not: "3,,5" gives 3 and 5, while "3, ,5" fails
    // because the blank trims to nothing and is no number.
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        bool partOk = false;
        // A part that does not parse still adds a 0, so "4,x" gives 4 and 0 with `ok` false. The
        // list must not be used unless `ok` is true.
        out << part.trimmed().toInt(&partOk);
        ok = ok && partOk;
    }
    return out;
}

} // namespace

// Exit codes: 0 when the command succeeded, 1 when the command line itself was unusable, 2 when
// the command ran and reported failure.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrawn-admin"));

    QCommandLineParser parser;
    QString description = QStringLiteral("Creates and administers a laboratory database.\n\nCommands:\n");
    // The command list in the help text comes from AdminCommands, so it is not repeated here.
    for (const QString& line : AdminCommands::Summaries())
        description += QStringLiteral("  ") + line + u'\n';
    description += QStringLiteral(
        "\nPasswords are read from the terminal without echo, or from KESTRAWN_ADMIN_PASSWORD (the acting or "
        "new "
        "administrator), KESTRAWN_CHEMIST_PASSWORD (create-demo) and KESTRAWN_PASSWORD (add-user, "
        "set-password).\n"
        "The database is the one the machine settings name unless --sqlite or --pg-* are given; the "
        "PostgreSQL "
        "service password comes from the machine settings, ~/.pgpass or PGPASSWORD.");
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    // Positional arguments are declared for the help text only; the parser does not insist on
    // them, hence the check for an empty list further down.
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("What to do (see above)."));
    parser.addPositionalArgument(QStringLiteral("name"), QStringLiteral("The user, type, project or system."),
                                 QStringLiteral("[name]"));
    const QCommandLineOption sqlite(QStringLiteral("sqlite"), QStringLiteral("An SQLite database folder."),
                                    QStringLiteral("folder"));
    const QCommandLineOption pgHost(QStringLiteral("pg-host"), QStringLiteral("PostgreSQL server."),
                                    QStringLiteral("host"));
    const QCommandLineOption pgPort(QStringLiteral("pg-port"), QStringLiteral("PostgreSQL port."),
                                    QStringLiteral("port"));
    const QCommandLineOption pgDatabase(QStringLiteral("pg-database"), QStringLiteral("PostgreSQL database."),
                                        QStringLiteral("name"));
    const QCommandLineOption pgUser(QStringLiteral("pg-user"), QStringLiteral("PostgreSQL service role."),
                                    QStringLiteral("role"));
    const QCommandLineOption as(QStringLiteral("as"),
                                QStringLiteral("The administrator who makes the change."),
                                QStringLiteral("user"));
    const QCommandLineOption type(QStringLiteral("type"), QStringLiteral("User type of a new user."),
                                  QStringLiteral("type"));
    const QCommandLineOption fullName(QStringLiteral("full-name"), QStringLiteral("Full name of a new user."),
                                      QStringLiteral("text"));
    const QCommandLineOption node(QStringLiteral("node"), QStringLiteral("Computer of a system."),
                                  QStringLiteral("node"));
    const QCommandLineOption privileges(QStringLiteral("privileges"),
                                        QStringLiteral("Privilege numbers, comma separated."),
                                        QStringLiteral("list"));
    const QCommandLineOption options(QStringLiteral("options"),
                                     QStringLiteral("Project option numbers, comma separated."),
                                     QStringLiteral("list"));
    const QCommandLineOption grant(
        QStringLiteral("grant"),
        QStringLiteral("Projects (add-user) or users (add-project), comma separated."),
        QStringLiteral("list"));
    parser.addOptions(
        {sqlite, pgHost, pgPort, pgDatabase, pgUser, as, type, fullName, node, privileges, options, grant});
    // Handles --help and unknown options by ending the process here, so the code below sees only
    // options that were declared above.
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        std::fprintf(stderr, "kestrawn-admin: no command given; see --help.\n");
        return 1;
    }
    AdminRequest request;
    request.location = Environment::DatabaseLocation();
    // The machine settings name the program's own role; this tool connects as the schemas' owner, whose
    // credentials come from --pg-user, ~/.pgpass or the PG* variables, never from that file.
    request.location.user = parser.value(pgUser);
    // These changes last only when neither --sqlite nor a --pg-* option is given, since both
    // branches below replace the whole location. The user is then empty too, because giving
    // --pg-user would have led to the second branch.
    request.location.servicePassword.clear();
    request.location.userRoles = false;
    // --sqlite wins over any --pg-* option given with it.
    if (parser.isSet(sqlite)) {
        request.location = SqlDatabaseLocation::SQLiteFolder(parser.value(sqlite));
    } else if (parser.isSet(pgHost) || parser.isSet(pgPort) || parser.isSet(pgDatabase) ||
               parser.isSet(pgUser)) {
        // One --pg-* option is enough to discard the machine settings' location. With --pg-host
        // alone, the database and user are left empty rather than filled from those settings.
        request.location = SqlDatabaseLocation();
        request.location.backend = SqlDatabaseLocation::Backend::PostgreSQL;
        request.location.host = parser.value(pgHost);
        request.location.port = parser.value(pgPort).toInt();
        request.location.database = parser.value(pgDatabase);
        request.location.user = parser.value(pgUser);
        request.location.connectTimeoutSeconds = 5;
        // The log-on role's password is the program's setting wherever the database is named.
        request.location.logOnPassword = Environment::DatabaseLocation().logOnPassword;
    }
    request.command = positional.first();
    // Everything after the command is passed on, and the list is empty when the command stands
    // alone.
    request.arguments = positional.mid(1);
    request.actingUser = parser.value(as);
    request.userType = parser.value(type);
    request.fullName = parser.value(fullName);
    request.node = parser.value(node);
    request.grants = parser.value(grant).split(u',', Qt::SkipEmptyParts);
    bool ok = true;
    bool listOk = true;
    request.privileges = numbers(parser.value(privileges), listOk);
    // Folded in after each list, since the next call to numbers() resets `listOk`: a bad
    // --privileges would otherwise be hidden by a good --options.
    ok = ok && listOk;
    request.options = numbers(parser.value(options), listOk);
    ok = ok && listOk;
    if (!ok) {
        std::fprintf(stderr, "kestrawn-admin: --privileges and --options take numbers, comma separated.\n");
        return 1;
    }
    return AdminCommands::Run(request) == 0 ? 0 : 2;
}
