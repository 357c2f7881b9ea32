// Status codes of the data model. Like the database codes they are stable: users see them inside messages.
// Every call answers 0 on success; a refused store changes nothing in the database.
#pragma once

#include <QString>

enum ModelStatus : int
{
    MODEL_NOT_FOUND = 1401,      // no object with that id or name
    MODEL_WRONG_KIND = 1402,     // the id names an object of another kind
    MODEL_CORRUPT = 1403,        // a stored body or data blob cannot be read
    METHOD_NAME_INVALID = 1411,  // empty, too long, or holds characters a name may not hold
    METHOD_NAME_RESERVED = 1412, // a reserved name ("!Drummelin", "!ZelPurgeWiz") through an ordinary store
    METHOD_STALE_VERSION = 1413, // another store made a newer version since this one was fetched
    METHOD_LOCKED = 1414,        // another user holds the edit mark
    METHOD_EXISTS = 1415,        // a new method under a name that is in use
    METHOD_NO_USER = 1416,       // a store or edit mark without a user name
    METHOD_FROZEN = 1417,        // the method is locked against change
    METHOD_NO_RIGHT = 1418,      // the user lacks the right this change of a method needs
    CHROM_LOCKED = 1421,         // the chromatogram is locked against change
    RESULT_SUPERSEDED = 1431,    // the result or calibration was replaced by another store meanwhile
    RESULT_STORED = 1432,        // a result under that id is stored already
    LIBRARY_EXISTS = 1441,       // a new library under a name its type already holds
    LIBRARY_NAME_INVALID = 1442, // empty or too long a library or library spectrum name, or too long a comment
    LIBRARY_READ_ONLY = 1443,    // a library read from an outside file is not changed
};

// The text of a model status code, or "" for codes this library does not know.
QString ModelStatusText(int code);
