// Writes stored MS data (3D data of type MS) as an AIA/ANDI mass spectrometry netCDF file: each spectrum a
// scan of its non-zero masses.
#pragma once

#include <base/data/Ids.h>
#include <framework/core/CString.h>

namespace ExportAIAMSFile {

// 0, XFER_WRONG_KIND for other data, or an InterchangeStatus or model code; the file appears complete or
// not at all.
int Export(IDENT chromId, const CString& path);

} // namespace ExportAIAMSFile
