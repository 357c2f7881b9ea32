// A plate placed in the autosampler: the place's name ("1", "2", or "V" for the vial rack) and the plate
// definition it holds. Layouts the program adds by itself carry the own flag, so that it removes only
// those again.
#pragma once

#include <model/data/PlateDef.h>

class PlateLayout
{
public:
    CString name;
    PlateDef plate;
    bool own = false;

    PlateLayout() = default;
    PlateLayout(const CString& layoutName, const PlateDef& def, bool ownLayout = false);

    // Name, own flag (one byte), then the plate definition's own form.
    void Serialize(CArchive& ar);

    bool operator==(const PlateLayout&) const = default;
};
