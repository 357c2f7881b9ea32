/*
 * Maps a status code to the fixed English sentence a user reads, through one switch without state.
 * The sentences name no file, so a caller that handles several has to add the path itself.
 */
#include <interchange/InterchangeStatus.h>

// A status added to the enum needs a case here as well, or users get an empty text for it.
QString InterchangeStatusText(int code)
{
    switch (code) {
    case XFER_CANNOT_OPEN:
        return QStringLiteral("The file cannot be opened or read.");
    case XFER_WRONG_KIND:
        return QStringLiteral("The file holds another kind of data.");
    case XFER_MALFORMED:
        return QStringLiteral("The file is damaged or inconsistent.");
    case XFER_TOO_LARGE:
        return QStringLiteral("The file holds more data than a chromatogram may hold.");
    case XFER_NO_DATA:
        return QStringLiteral("The file holds no data points.");
    case XFER_NOT_UNIFORM:
        return QStringLiteral("The times of the file are not evenly spaced.");
    case XFER_UNSUPPORTED_FORMAT:
        return QStringLiteral("Files of this kind cannot be read by this system: their format is proprietary "
                              "and no public document describes it.");
    case XFER_CANNOT_WRITE:
        return QStringLiteral("The file cannot be written.");
    case XFER_OUT_OF_MEMORY:
        return QStringLiteral("Not enough memory for the file's data.");
    case XFER_NOT_FOUND:
        return QStringLiteral("The object to export no longer exists.");
    case XFER_NO_REPORT_WRITER:
        return QStringLiteral("Reports cannot be exported yet: this system has no report engine.");
    case XFER_MAIL_UNAVAILABLE:
        return QStringLiteral("Nothing was mailed: no mail program (xdg-email) is installed.");
    // Kept apart from the wrong-kind text, so the user learns that the file is a library and not a
    // run.
    case XFER_MS_LIBRARY:
        return QStringLiteral("The file is an MS library, not a run.");
    case XFER_MAIL_REFUSED:
        return QStringLiteral("The mail program did not take the message.");
    case XFER_MAIL_NO_RECIPIENT:
        return QStringLiteral("Objects without a recipient in the recipient field were not mailed.");
    // 0 also ends here: success has no text. An empty answer lets a caller turn to another source
    // of texts for codes outside this library.
    default:
        return QString();
    }
}
