// Writes stored 2D chromatograms as AIA/ANDI chromatography netCDF files, one file per channel, with the
// peak table of a result made from it when the export is of results.
#pragma once

#include <base/data/Ids.h>
#include <framework/core/CString.h>

namespace ExportAIA2DFile {

// 0, or an InterchangeStatus or model code; the file appears complete or not at all. With a result, its
// peaks become the file's peak table.
int Export(IDENT chromId, const CString& path, IDENT resultId = GetNULL_IDENT());

} // namespace ExportAIA2DFile
