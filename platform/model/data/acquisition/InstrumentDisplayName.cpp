/*
 * Builds an instrument's shown name from its catalogue type, or the fallback, adding numbers above
 * 1.
 */
#include "InstrumentDisplayName.h"

#include "MethodCompatibility.h"

CString InstrumentDisplayName(int type, int number, const CString& fallback)
{
    CString name = MethodCompatibility::InstrumentTypeName(type);
    if (name.IsEmpty())
        name = fallback;
    return number > 1 ? CString(name.toQString() + u' ' + QString::number(number)) : name;
}
