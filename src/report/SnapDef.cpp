/*
 * Holds sixteen snap and grid values, sets the defaults of the last three grids and moves all
 * values through an archive in array order.
 */
#include "SnapDef.h"

#include <framework/core/CArchive.h>

IMPLEMENT_SERIAL(SnapDef, CObject, VERSIONABLE_SCHEMA | 1)

SnapDef::SnapDef()
{
    m_values[10] = 70;
    m_values[11] = 1500;
    m_values[12] = 20;
    m_values[13] = 600;
    m_values[14] = 50;
    m_values[15] = 1000;
}

SnapDef& SnapDef::Current()
{
    static SnapDef current;
    return current;
}

void SnapDef::Serialize(CArchive& ar)
{
    ar.SerializeClass(RUNTIME_CLASS(SnapDef));
    if (ar.IsStoring()) {
        for (const int32_t value : m_values)
            ar << value;
        return;
    }
    // Read aside first, so a failing archive leaves the current values whole.
    std::array<int32_t, 16> read{};
    for (int32_t& value : read)
        ar >> value;
    m_values = read;
}
