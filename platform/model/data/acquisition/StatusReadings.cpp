/*
 * Splits a reading's name into its key and what follows: a number for Numbered, a label after a
 * colon for Extra.
 */
#include "StatusReadings.h"

namespace StatusReadings {

std::optional<int> Numbered(const CString& name, const char* key)
{
    const QString text = name.toQString();
    const QString prefix = QString::fromLatin1(key);
    if (!text.startsWith(prefix))
        return std::nullopt;
    const QString rest = text.mid(prefix.size());
    if (rest.isEmpty())
        return 1;
    bool ok = false;
    const int number = rest.toInt(&ok);
    // Only the plain spelling of a number counts, so "flow02", "flow+2" and "flow0" are refused,
    // while "flow1" and "flow" both give 1.
    if (!ok || number < 1 || rest.front() == u'0' || rest.front() == u'+')
        return std::nullopt;
    return number;
}

std::optional<CString> Extra(const CString& name, const char* key)
{
    const QString text = name.toQString();
    const QString prefix = QString::fromLatin1(key) + u':';
    // "flow:" with nothing after the colon has no label and gives none.
    if (!text.startsWith(prefix) || text.size() == prefix.size())
        return std::nullopt;
    return CString(text.mid(prefix.size()));
}

} // namespace StatusReadings
