// JCAMP-DX 5.01 chromatograms: evenly sampled channels written as (X++(Y..Y)) tables of plain numbers
// (AFFN), one block per channel, several channels linked in one compound file. The reader takes what the
// writer makes, plain-number tables, checking each block's point count before it keeps any point.
#pragma once

#include <interchange/AiaChromatogram.h>
#include <string>
#include <vector>

namespace JCampFile {

// Each channel's title is its detector name; times are in minutes (##XUNITS=MINUTES). 0, XFER_NO_DATA,
// or XFER_CANNOT_WRITE; the file appears complete or not at all.
int Write(const std::string& path, const std::vector<AiaChromatogram>& channels);
// 0 with every block's channel, or an InterchangeStatus with `out` empty.
int Read(const std::string& path, std::vector<AiaChromatogram>& out);

} // namespace JCampFile
