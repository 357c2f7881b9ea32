// Reads and writes AIA/ANDI mass spectrometry netCDF files (ASTM E2077, the raw data of each scan). Every
// scan's run of points is checked against the point arrays before anything is used.
#pragma once

#include <interchange/AiaMsData.h>
#include <string>

namespace AiaMsFile {

// 0, or an InterchangeStatus; on failure `out` is left empty.
int Read(const std::string& path, AiaMsData& out);
// 0, or XFER_CANNOT_WRITE (XFER_MALFORMED for data whose scans do not fit its arrays).
int Write(const std::string& path, const AiaMsData& data);

} // namespace AiaMsFile
