// Stores what one imported file holds as a new sample set with one vial, one injection and the injection's
// channels, all in one transaction: a file is imported whole or not at all. The experiment's title names
// the sample set and its operator is the one who acquired it, so that an export gives both back; a
// channel's peak table becomes the channel's result.
#pragma once

#include <base/data/Ids.h>
#include <framework/core/CString.h>
#include <interchange/AiaChromatogram.h>
#include <interchange/AiaMsData.h>
#include <string>
#include <vector>

class Chrom3D;

namespace ImportedInjection {

// `source` is the file's path; its base name names the sample set when the file has no title and the
// sample when it names none. The channels' values are moved into the store. 0 with the injection's and
// channels' ids, or a database code with nothing stored.
int Store(const CString& source, std::vector<AiaChromatogram>& channels, IDENT& injectionId, Ids& chromIds);
// The same for a mass-spectra file, whose scans become the injection's 3D data (`spectra`, which then
// carries its id).
int StoreSpectra(const CString& source, const AiaMsData& data, Chrom3D& spectra, IDENT& injectionId);

} // namespace ImportedInjection
