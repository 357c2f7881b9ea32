// The plates of an autosampler, in the order of its places. Run preferences, sample-set methods and the
// sample table keep their layouts in this list.
#pragma once

#include <model/data/PlateLayout.h>
#include <vector>

class PlateLayouts : public std::vector<PlateLayout>
{
public:
    // The layout of that name, or null.
    PlateLayout* Find(const CString& layoutName);
    const PlateLayout* Find(const CString& layoutName) const;

    // A count, then each layout. Reading replaces the list only when the whole list could be read; a
    // count larger than the record can hold throws CArchiveException.
    void Serialize(CArchive& ar);
};
