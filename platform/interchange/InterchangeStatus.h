// Status codes of the interchange library. Like the data model's codes they are stable: users see them inside
// messages. Every reader and writer answers 0 on success; a refused import stores nothing.
#pragma once

#include <QString>

enum InterchangeStatus : int
{
    XFER_CANNOT_OPEN = 1501,        // the file cannot be opened or read
    XFER_WRONG_KIND = 1502,         // a readable file of another kind (an MS file given as a chromatogram)
    XFER_MALFORMED = 1503,          // sizes, dimensions or values that contradict the file or each other
    XFER_TOO_LARGE = 1504,          // more data than a chromatogram may hold
    XFER_NO_DATA = 1505,            // a well-formed file without points
    XFER_NOT_UNIFORM = 1506,        // times not evenly spaced; a channel needs a constant interval
    XFER_UNSUPPORTED_FORMAT = 1507, // a format that is recognised but not described, so never read
    XFER_CANNOT_WRITE = 1508,       // the file cannot be created or written
    XFER_OUT_OF_MEMORY = 1509,
    XFER_NOT_FOUND = 1510,         // an object to export that is not in the database
    XFER_NO_REPORT_WRITER = 1511,  // a report output while no report engine is present
    XFER_MAIL_UNAVAILABLE = 1512,  // a mail output while no mail program is present
    XFER_MS_LIBRARY = 1513,        // a mass-spectral library (entries without times), not a run
    XFER_MAIL_REFUSED = 1514,      // the mail program did not take the message
    XFER_MAIL_NO_RECIPIENT = 1515, // objects whose recipient field is empty, so not mailed
};

// The text of an interchange status code, or "" for codes this library does not know.
QString InterchangeStatusText(int code);
