// Writes stored 2D chromatograms as AIA/ANDI chromatography netCDF files, one file per channel.
#pragma once

#include <base/data/Ids.h>
#include <framework/core/CString.h>

namespace ExportAIA2DFile {

// 0, or an InterchangeStatus or model code; the file appears complete or not at all.
int Export(IDENT chromId, const CString& path);

} // namespace ExportAIA2DFile
