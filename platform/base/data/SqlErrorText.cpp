/*
 * Turns a status code into one fixed English sentence through a single switch, without state.
 * Details of a particular failure are not in this text: SqliteConnection hands them to Report as a
 * separate string beside the code. A code without a sentence gives an empty string, just as
 * success does, so callers must test the code and not the text.
 */
#include <base/data/SqlStatus.h>

QString SqlErrorText(int code)
{
    switch (code) {
    case SQL_OK:
        return {};
    // The normal end of a fetch loop, yet not 0: a caller that tests only for nonzero takes it for
    // an error.
    case SQL_NO_DATA:
        return QStringLiteral("No more rows.");
    case SQL_ERR_CONNECT:
        return QStringLiteral("The database server cannot be reached.");
    case SQL_ERR_AUTH:
        return QStringLiteral("The database server refused the service account.");
    // SqliteConnection also answers this for an empty statement and for a write outside the
    // session's own schema, which its authorizer denies.
    case SQL_ERR_STATEMENT:
        return QStringLiteral("The database refused the statement.");
    case SQL_ERR_CONSTRAINT:
        return QStringLiteral("The change conflicts with data already stored.");
    case SQL_ERR_BUSY:
        return QStringLiteral("The database is busy; try again.");
    case SQL_ERR_CANCELLED:
        return QStringLiteral("The database operation was cancelled.");
    case SQL_ERR_CONNECTION_LOST:
        return QStringLiteral("The connection to the database server was lost.");
    case SQL_ERR_BIND:
        return QStringLiteral("A statement parameter is missing or unknown.");
    case SQL_ERR_IDENTIFIER:
        return QStringLiteral("The name is not a valid database name.");
    // On opening a SQLite schema this means the project's file is missing; a missing folder or
    // shared schema file gives SQL_ERR_NO_DATABASE instead.
    case SQL_ERR_NO_SCHEMA:
        return QStringLiteral("The project or database does not exist.");
    case SQL_ERR_EXISTS:
        return QStringLiteral("The database exists already.");
    // The fallback of SqliteConnection::failWith for SQLite result codes it has no case for.
    case SQL_ERR_GENERAL:
        return QStringLiteral("The database operation failed.");
    case SQL_ERR_NO_CONNECTION:
        return QStringLiteral("There is no database connection.");
    case SQL_ERR_TRANSACTION:
        return QStringLiteral("The database transaction is not in the expected state.");
    // Answered by makeRoom when the slots are full and SQLite lets none of the attached project
    // schemas be detached.
    case SQL_ERR_ATTACH_LIMIT:
        return QStringLiteral("Too many projects are open in one transaction.");
    case SQL_ERR_SCHEMA_NEWER:
        return QStringLiteral("The database's schema is newer than this program knows.");
    case SQL_ERR_MIGRATION_CHANGED:
        return QStringLiteral("A schema migration differs from the one applied to the database.");
    case SQL_ERR_DAMAGED:
        return QStringLiteral("The database file is damaged.");
    case SQL_ERR_AUDIT_CHAIN:
        return QStringLiteral("The audit trail was changed outside the program.");
    case SQL_ERR_NO_DATABASE:
        return QStringLiteral("The database does not exist.");
    case LOGON_UNKNOWN_USER:
        return QStringLiteral("The user name or password is not correct.");
    // Word for word the text for an unknown user, so the message does not reveal whether the
    // account exists; change both together.
    case LOGON_WRONG_PASSWORD:
        return QStringLiteral("The user name or password is not correct.");
    case LOGON_USER_DISABLED:
        return QStringLiteral("The user account is disabled.");
    case LOGON_UNKNOWN_PROJECT:
        return QStringLiteral("The project does not exist.");
    case LOGON_PROJECT_LOCKED:
        return QStringLiteral("The project is locked.");
    case LOGON_NO_ACCESS:
        return QStringLiteral("The user has no access to the project.");
    case LOGON_NO_CREDENTIAL:
        return QStringLiteral("A password is needed to log on.");
    case LOGON_NOT_LOGGED_ON:
        return QStringLiteral("Nobody is logged on.");
    case USER_EXISTS:
        return QStringLiteral("A user of that name exists already.");
    case USER_BAD_NAME:
        return QStringLiteral("The name is not valid.");
    case USER_NO_PRIVILEGE:
        return QStringLiteral("The user does not hold the right for this action.");
    case PASSWORD_HASH_FAILED:
        return QStringLiteral("The password could not be protected.");
    case PROJECT_EXISTS:
        return QStringLiteral("A project of that name exists already.");
    case LOGON_NEW_PASSWORD:
        return QStringLiteral("A new password must be chosen at the log-on first.");
    case PREF_NOT_FOUND:
        return QStringLiteral("No stored preferences.");
    case PREF_CORRUPT:
        return QStringLiteral("The stored preferences cannot be read; defaults are used.");
    case FIELD_INVALID:
        return QStringLiteral("The value is not valid.");
    case FIELD_OUT_OF_RANGE:
        return QStringLiteral("The value is out of range.");
    case FIELD_TOO_LONG:
        return QStringLiteral("The text is too long.");
    // A status code added without a case here ends up with an empty message.
    default:
        return {};
    }
}
