// Imports AIA/ANDI mass spectrometry netCDF files: each file becomes a sample set with one injection whose
// scans are its 3D MS data (NominalMassSpectra). Every file is read and checked before anything is
// stored, so a bad file in a selection stops the import with nothing stored.
#pragma once

#include <base/data/Ids.h>
#include <interchange/ErrRet.h>
#include <vector>

class ImportAIAMSFile
{
public:
    // The chromatogram ids of the imported spectra, in file order. On failure the code and the file it
    // concerns; nothing is stored.
    static ErrRet ImportChroms(const std::vector<CString>& paths, Ids& chromIds);
};
