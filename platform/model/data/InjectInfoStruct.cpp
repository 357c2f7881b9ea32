/*
 * Turns a line's injector text into numbers by looking each name up in one table of settings. The
 * table's spelling also goes into the normalised text. Values gather in a local struct, so a
 * refused text leaves the caller's settings untouched.
 */
#include "InjectInfoStruct.h"

#include <QStringList>
#include <cmath>
#include <model/data/SampleSetLine.h>

namespace {

struct Setting
{
    const char* name;
    double InjectInfoStruct::*member;
};

// Name and member sit in one row, so the parser needs no code of its own per setting.
constexpr Setting kSettings[] = {
    {"Air", &InjectInfoStruct::airGap},
    {"Extra", &InjectInfoStruct::extraDraw},
    {"Depth", &InjectInfoStruct::depth},
    {"Speed", &InjectInfoStruct::drawSpeed},
};

const Setting* findSetting(const QString& name)
{
    for (const Setting& setting : kSettings)
        if (name.compare(QLatin1String(setting.name), Qt::CaseInsensitive) == 0)
            return &setting;
    return nullptr;
}

} // namespace

bool InjectInfoStruct::ParseInjectorInfo(const SampleSetLine& line, InjectInfoStruct& out, CString& error,
                                         CString& normalised)
{
    InjectInfoStruct parsed;
    QStringList parts;
    const QStringList items = line.injectorInfo.toQString().split(';', Qt::SkipEmptyParts);
    for (const QString& item : items) {
        if (item.trimmed().isEmpty())
            continue;
        // Without "=" the index is -1 and left() returns the whole item, so for "Foo" the error
        // names "Foo".
        const int equals = item.indexOf('=');
        const QString name = item.left(equals).trimmed();
        const Setting* setting = equals < 0 ? nullptr : findSetting(name);
        bool ok = false;
        const double value = setting == nullptr ? 0.0 : item.mid(equals + 1).trimmed().toDouble(&ok);
        if (!ok || value < 0.0 || !std::isfinite(value)) {
            error = CString(name.isEmpty() ? item.trimmed() : name);
            return false;
        }
        parsed.*setting->member = value;
        parts << QStringLiteral("%1=%2").arg(QLatin1String(setting->name)).arg(value);
    }
    out = parsed;
    normalised = CString(parts.join(QStringLiteral("; ")));
    return true;
}
