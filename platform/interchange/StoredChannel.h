// A stored 2D chromatogram as the file writers take it: its data with the sample and injection texts.
#pragma once

#include <base/data/Ids.h>
#include <interchange/AiaChromatogram.h>

namespace StoredChannel {

// 0, XFER_NOT_FOUND, XFER_WRONG_KIND for 3D data, or a model code.
int Load(IDENT chromId, AiaChromatogram& out);

} // namespace StoredChannel
