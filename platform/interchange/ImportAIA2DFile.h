// Imports AIA/ANDI chromatography netCDF files: each file becomes a sample set with one injection and its
// channel. Every file is read and checked before anything is stored, so a bad file in a selection stops
// the import with nothing stored.
#pragma once

#include <base/data/Ids.h>
#include <interchange/ErrRet.h>
#include <vector>

class ImportAIA2DFile
{
public:
    // The chromatogram ids of the imported channels, in file order. On failure the code and the file it
    // concerns; nothing is stored.
    static ErrRet Import(const std::vector<CString>& paths, Ids& chromIds);
};
