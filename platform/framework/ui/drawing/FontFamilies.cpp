/*
 * Builds a sorted list of scalable font families from Qt's font database, filtered by writing
 * system and, on request, by a leading "@".
 */
#include <QFontDatabase>
#include <framework/ui/drawing/FontFamilies.h>

namespace {
constexpr int kFontFamiliesShiftJis = 128;
} // namespace

QStringList ScalableFontFamilies(int charSet, bool leaveOutVertical)
{
    const QFontDatabase::WritingSystem system =
        charSet == kFontFamiliesShiftJis ? QFontDatabase::Japanese : QFontDatabase::Latin;
    QStringList families;
    for (const QString& family : QFontDatabase::families(system)) {
        if (!QFontDatabase::isScalable(family) || (leaveOutVertical && family.startsWith(u'@')))
            continue;
        families.push_back(family);
    }
    families.sort(Qt::CaseInsensitive);
    // Keeps the first of equal names, so the sorted order survives.
    families.removeDuplicates();
    return families;
}
