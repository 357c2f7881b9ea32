// The structure the result window's structure view shows for an entry: that of the library compound that
// identifies the entry's selected peak. A peak that carries hits is identified by its chosen hit; one that
// carries none by the best hit of the review's last library search,
// which was made with the spectrum the user showed. Only an open library that keeps structures (the
// outside library's compounds may name structure files) gives one.
#pragma once

#include <base/data/Molecule2D.h>
#include <framework/core/CString.h>

class ReviewDoc;
class RvData;

namespace hitstructure {

struct Found
{
    Molecule2D structure;
    CString compound;
};

// False when the entry has no selected peak, its hit has no structure, or the structure cannot be read.
bool Find(const ReviewDoc& doc, const RvData& entry, Found& out);

} // namespace hitstructure
