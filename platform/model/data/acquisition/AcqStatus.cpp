/*
 * Maps each AcqStatus code to a fixed English phrase through a single switch, with no state and no
 * translation.
 */
#include "AcqStatus.h"

// Takes a plain int so that codes from elsewhere can be passed; those outside AcqStatus give an
// empty string, which a caller can test to fall back on the number. Plot results do not belong
// here: ACQ_PLOT_NO_DATA is 0 and would read "done", while 1 to 3 give an empty text. A new
// AcqStatus code needs its own case, or it is reported as unknown.
QString AcqStatusText(int code)
{
    switch (code) {
    case ACQ_OK:
        return QStringLiteral("done");
    case ACQ_FAILED:
        return QStringLiteral("the system could not carry the request out");
    case ACQ_NO_SYSTEM:
        return QStringLiteral("no such system or instrument");
    // The same code stands for a time-out, so this text does not prove that the stream itself
    // broke.
    case ACQ_CONNECTION_LOST:
        return QStringLiteral("connection to the system lost");
    case ACQ_NOTHING:
        return QStringLiteral("nothing to report");
    case ACQ_BUSY:
        return QStringLiteral("the system is busy");
    case ACQ_NOT_RUNNING:
        return QStringLiteral("nothing is running");
    case ACQ_NO_ENTRY:
        return QStringLiteral("no such queue entry");
    case ACQ_ACCESS_DENIED:
        return QStringLiteral("access denied: wrong node credential");
    case ACQ_BAD_MESSAGE:
        return QStringLiteral("malformed message");
    case ACQ_TOO_LARGE:
        return QStringLiteral("message too large");
    case ACQ_BAD_ARGUMENT:
        return QStringLiteral("value not allowed");
    case ACQ_VERSION:
        return QStringLiteral("protocol version not supported");
    case ACQ_NO_PROJECT:
        return QStringLiteral("the project cannot be opened");
    case ACQ_USER_REFUSED:
        return QStringLiteral("the user's log-on is not proved or the project is not the user's");
    case ACQ_NODE_NOT_READY:
        return QStringLiteral("the instrument bus did not finish starting in time");
    case ACQ_STORE_PENDING:
        return QStringLiteral("acquired data waits for the database");
    case ACQ_DATABASE_UNREACHABLE:
        return QStringLiteral("the database cannot be reached");
    case ACQ_SIGNATURE_NOT_STORED:
        return QStringLiteral("the signature cannot be stored; nothing was done");
    case ACQ_STORAGE_FAILED:
        return QStringLiteral("the acquisition server cannot write to its own disk");
    default:
        return {};
    }
}
