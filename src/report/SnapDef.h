// The page editor's snap and grid settings: a snap mode, how the grid is drawn and five grids of
// (columns, rows). One process-wide instance is the current setting, kept in the report window's
// preference record.
#pragma once

#include <array>
#include <cstdint>
#include <framework/core/CObject.h>

class SnapDef : public CObject
{
    DECLARE_SERIAL(SnapDef)
public:
    SnapDef();

    void Serialize(CArchive& ar) override;
    bool operator==(const SnapDef& other) const { return m_values == other.m_values; }

    // The current setting of the process.
    static SnapDef& Current();

    // Snap mode, grid style, pen style, pen width x and y, colour, then the five grids' columns and rows.
    std::array<int32_t, 16> m_values{};
};
