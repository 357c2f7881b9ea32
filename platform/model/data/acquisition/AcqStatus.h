// Result codes of the acquisition client and server. Like every status code they are stable: the
// run-samples error report shows some with texts of their own, and callers test a few by number.
#pragma once

#include <QString>

enum AcqStatus : int
{
    ACQ_OK = 0,
    ACQ_FAILED = 4,             // the system could not carry the request out (a store failed, ...)
    ACQ_NO_SYSTEM = 2929,       // the server has no system (or instrument) of that name
    ACQ_CONNECTION_LOST = 2933, // connection to the system lost, or the answer did not come in time
    ACQ_NOTHING = 2935,         // nothing to report
    ACQ_BUSY = 2947,            // the system is busy with something that excludes the request
    ACQ_NOT_RUNNING = 2948,     // nothing is running (or it has just changed mode)
    ACQ_NO_ENTRY = 2949,        // no waiting queue entry with that id
    ACQ_ACCESS_DENIED = 2950,   // wrong node credential, or a request before the credential was shown
    ACQ_BAD_MESSAGE = 2951,     // a message that is not a well-formed request
    ACQ_TOO_LARGE = 2952,       // a message longer than the protocol allows
    ACQ_BAD_ARGUMENT = 2953,    // a value outside what the instrument or the request allows
    ACQ_VERSION = 2954,         // a protocol version this side does not speak
    ACQ_NO_PROJECT = 2955,      // the entry's project cannot be opened now
    ACQ_STORE_PENDING = 2956,   // acquired data waits in the server's journal until the database takes it
    ACQ_USER_REFUSED = 2957,    // the acting user's log-on is not proved, or the user may not use the project
    ACQ_NODE_NOT_READY = 2958,  // the node's instrument bus did not finish starting in time
    ACQ_STORAGE_FAILED = 2959,  // the server cannot write its journal or its saved state (a full disk)
    ACQ_DATABASE_UNREACHABLE = 2961, // the server cannot reach the database to check the acting user
    ACQ_SIGNATURE_NOT_STORED =
        2962, // the signature given for an act cannot be stored, so the act is not done
};

// Results of ChromSys::SetPlots and ChromSys::GetPlotData besides the codes above.
enum AcqPlotResult : int
{
    ACQ_PLOT_NO_DATA = 0,
    ACQ_PLOT_CHANNELS_CHANGED = 1,
    ACQ_PLOT_REREQUEST = 2,
    ACQ_PLOT_DATA = 3,
};

// An English description of a code, for logs; "" for codes this library does not know.
QString AcqStatusText(int code);
