/*
 * Stores a placed plate as its own two values followed by the plate definition; reading fills a
 * local layout first, so a throw leaves this one unchanged.
 */
#include "PlateLayout.h"

#include <framework/core/CArchive.h>

PlateLayout::PlateLayout(const CString& layoutName, const PlateDef& def, bool ownLayout)
    : name(layoutName), plate(def), own(ownLayout)
{
}

void PlateLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << name << own;
        plate.Serialize(ar);
        return;
    }
    PlateLayout read;
    ar >> read.name >> read.own;
    read.plate.Serialize(ar);
    *this = read;
}
