/*
 * Turns the int that processing calls return into fixed English text, looking first among the
 * façade's own codes and then handing the core's range to the core's own table of texts.
 */
#include <processing/ProcStatus.h>
#include <processing/core/Status.h>

QString ProcStatusText(int code)
{
    // The switch is on a plain int, so the compiler won't warn when a new ProcStatus value has no
    // case here; its text would come out empty.
    switch (code) {
    case 0:
        return QStringLiteral("OK");
    case PROC_NO_DATA:
        return QStringLiteral("the chromatogram holds no data");
    case PROC_BAD_METHOD:
        return QStringLiteral("the processing method's parameters cannot be used");
    case PROC_NOT_INTEGRATED:
        return QStringLiteral("the result has no peaks");
    case PROC_NO_CALIBRATION:
        return QStringLiteral("no calibration of this processing method");
    case PROC_NO_MOLAR_MASS:
        return QStringLiteral("the standard's vial names no peak molar mass for each of its largest peaks");
    case PROC_NO_CLEAR_PEAK:
        return QStringLiteral("no peak stands clearly above the noise in the range");
    case PROC_NO_PEAK_SIZE:
        return QStringLiteral("the peak has no area or height");
    case PROC_NO_NAMED_PEAK:
        return QStringLiteral("no peak of the result lies where the component was named");
    case PROC_BAD_MANUAL_TYPE:
        return QStringLiteral("unknown manual integration operation");
    default:
        break;
    }
    if (code > 0 && code < 100)
        return QString::fromLatin1(kw::proc::statusText(static_cast<kw::proc::Status>(code)));
    // A code outside both ranges, such as 1505 or a negative one, gives a null string.
    return QString();
}
