// A stored 2D chromatogram as the file writers take it: its data with the sample and injection texts.
#pragma once

#include <base/data/Ids.h>
#include <interchange/AiaChromatogram.h>

namespace StoredChannel {

// 0, XFER_NOT_FOUND, XFER_WRONG_KIND for 3D data, or a model code.
int Load(IDENT chromId, AiaChromatogram& out);
// The sample's and injection's texts alone: the sample set's name as the experiment's title, who
// acquired it as its operator.
void LoadSample(IDENT injectionId, AiaChromatogram& out);
// A stored result's peaks as a file's peak table; 0, XFER_NOT_FOUND or a model code.
int LoadPeaks(IDENT resultId, std::vector<AiaPeak>& out);

} // namespace StoredChannel
