/*
 * Turns a data model status into the sentence a user reads. It takes a plain int, so a caller can
 * pass a status from another layer and recognise by the empty answer that the text must come from
 * elsewhere.
 */
#include <model/data/ModelStatus.h>

QString ModelStatusText(int code)
{
    // Because the switch is over an int, the compiler cannot point out a ModelStatus value without
    // a case; a new code needs its text added here or it shows as empty.
    switch (code) {
    case MODEL_NOT_FOUND:
        return QStringLiteral("The object does not exist.");
    case MODEL_WRONG_KIND:
        return QStringLiteral("The object is of another kind.");
    case MODEL_CORRUPT:
        return QStringLiteral("The stored object cannot be read.");
    case METHOD_NAME_INVALID:
        return QStringLiteral("The method name is not valid.");
    case METHOD_NAME_RESERVED:
        return QStringLiteral("The method name is reserved.");
    case METHOD_STALE_VERSION:
        return QStringLiteral("The method was changed by another store since it was opened.");
    case METHOD_LOCKED:
        return QStringLiteral("The method is being edited by another user.");
    case METHOD_EXISTS:
        return QStringLiteral("A method of that name exists already.");
    case METHOD_NO_USER:
        return QStringLiteral("No user name was given.");
    case METHOD_FROZEN:
        return QStringLiteral("The method is locked against change.");
    case METHOD_NO_RIGHT:
        return QStringLiteral("You do not have the right to make this change to the method.");
    case CHROM_LOCKED:
        return QStringLiteral("The chromatogram is locked.");
    case RESULT_SUPERSEDED:
        return QStringLiteral("The result was replaced by a newer one.");
    case RESULT_STORED:
        return QStringLiteral("The result is stored already.");
    case LIBRARY_EXISTS:
        return QStringLiteral("A library of that name exists already.");
    // One code stands for three conditions, so the text has to name them all.
    case LIBRARY_NAME_INVALID:
        return QStringLiteral("The name is empty or too long, or the comment is too long.");
    case LIBRARY_READ_ONLY:
        return QStringLiteral("The library cannot be changed.");
    // Success, 0, also ends here, so an empty text does not mean a failure is unknown.
    default:
        return {};
    }
}
