/*
 * Formats a time in minutes by cutting it to whole seconds and splitting off days, hours, minutes
 * and seconds.
 */
#include "TimeSpanText.h"

#include <QString>

CString TimeSpanText(double minutes)
{
    const qint64 seconds = minutes > 0.0 ? qint64(minutes * 60.0) : 0;
    // 1501.5 minutes are 90090 seconds, shown as "1:01:01:30".
    return CString(QStringLiteral("%1:%2:%3:%4")
                       .arg(seconds / 86400)
                       .arg(seconds / 3600 % 24, 2, 10, QLatin1Char('0'))
                       .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                       .arg(seconds % 60, 2, 10, QLatin1Char('0')));
}
