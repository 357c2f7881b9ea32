// The legacy data system's multi-chromatogram files (.mlt). Their layout was never described, so they are
// recognised and refused, never guessed at: reading an undescribed binary layout could only store wrong data.
#pragma once

#include <base/data/Ids.h>
#include <interchange/ErrRet.h>
#include <vector>

class ImpFileVantryMm
{
public:
    // Stores nothing; answers XFER_UNSUPPORTED_FORMAT naming the first file (none for an empty list).
    static ErrRet Import(const std::vector<CString>& paths, Ids& chromIds);
};
