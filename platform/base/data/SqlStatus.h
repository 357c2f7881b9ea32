// Status codes of the data library. Every call answers 0 on success; SqlCursor::Fetch answers
// SQL_NO_DATA after the last row. The codes are stable: they are shown to users inside messages and
// written to the message centre.
#pragma once

#include <QString>

enum SqlStatus : int
{
    SQL_OK = 0,
    SQL_NO_DATA = 100,

    // Database and connection
    SQL_ERR_CONNECT = 1001,           // server or database folder cannot be reached
    SQL_ERR_AUTH = 1002,              // the service role was refused by the server
    SQL_ERR_STATEMENT = 1003,         // statement text refused (syntax, unknown table or column)
    SQL_ERR_CONSTRAINT = 1004,        // a unique or not-null rule was broken
    SQL_ERR_BUSY = 1005,              // another writer kept the database locked past the time-out
    SQL_ERR_CANCELLED = 1006,         // cancelled from another thread
    SQL_ERR_CONNECTION_LOST = 1007,   // the server dropped the connection; the open transaction is lost
    SQL_ERR_BIND = 1008,              // a bind name is unknown or a placeholder has no value
    SQL_ERR_IDENTIFIER = 1009,        // a schema or table name does not match the allowed pattern
    SQL_ERR_NO_SCHEMA = 1010,         // the schema (project) does not exist
    SQL_ERR_EXISTS = 1011,            // the database or schema exists already
    SQL_ERR_GENERAL = 1012,           // any other database failure
    SQL_ERR_NO_CONNECTION = 1013,     // no current connection on this thread
    SQL_ERR_TRANSACTION = 1014,       // commit or rollback without a transaction, or nested begin
    SQL_ERR_ATTACH_LIMIT = 1015,      // every attachment slot is in use by the open transaction
    SQL_ERR_SCHEMA_NEWER = 1016,      // the database's schema has migrations this program does not know
    SQL_ERR_MIGRATION_CHANGED = 1017, // a migration differs from the one applied to the database
    SQL_ERR_DAMAGED = 1018,           // a database file is damaged or is no database
    SQL_ERR_AUDIT_CHAIN = 1019,       // an audit record was changed, removed or inserted outside the program
    SQL_ERR_NO_DATABASE = 1020,       // the database (folder or server database) does not exist

    // Log-on, users and sign-off
    LOGON_UNKNOWN_USER = 1101,
    LOGON_WRONG_PASSWORD = 1102,
    LOGON_USER_DISABLED = 1103,
    LOGON_UNKNOWN_PROJECT = 1104,
    LOGON_PROJECT_LOCKED = 1105,
    LOGON_NO_ACCESS = 1106,
    LOGON_NO_CREDENTIAL = 1107,
    LOGON_NOT_LOGGED_ON = 1108,
    USER_EXISTS = 1109,
    USER_BAD_NAME = 1110,
    USER_NO_PRIVILEGE = 1111,
    PASSWORD_HASH_FAILED = 1112,
    PROJECT_EXISTS = 1113,
    LOGON_NEW_PASSWORD = 1114, // the account must choose a new password before its session opens

    // Preferences
    PREF_NOT_FOUND = 1201,
    PREF_CORRUPT = 1202,

    // Fields
    FIELD_INVALID = 1301,
    FIELD_OUT_OF_RANGE = 1302,
    FIELD_TOO_LONG = 1303,
};

// The text of a status code, or "" for codes this library does not know.
QString SqlErrorText(int code);
