// Stores what one imported file holds as a new sample set with one vial, one injection and the injection's
// channels, all in one transaction: a file is imported whole or not at all.
#pragma once

#include <base/data/Ids.h>
#include <framework/core/CString.h>
#include <interchange/AiaChromatogram.h>
#include <string>
#include <vector>

class Chrom3D;

namespace ImportedInjection {

// `source` is the file's path; its base name names the sample set and, when the file gives none, the
// sample. The
// channels' values are moved into the store. 0 with the injection's and channels' ids, or a database code
// with nothing stored.
int Store(const CString& source, std::vector<AiaChromatogram>& channels, IDENT& injectionId, Ids& chromIds);
// The same for a mass-spectra file, whose scans become the injection's 3D data (`spectra`, which then
// carries its id).
int StoreSpectra(const CString& source, const std::string& sampleName, const std::string& injectionStamp,
                 Chrom3D& spectra, IDENT& injectionId);

} // namespace ImportedInjection
