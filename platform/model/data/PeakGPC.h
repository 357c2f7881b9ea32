// A molecular-weight distribution curve made from a result's peaks, stored under the methods it was
// made with.
#pragma once

#include <model/data/ModelDb.h>

namespace PeakGPC {

// The curves made from a result.
int GetResultOfPeaks(quint32 resultId, Ids& out);

} // namespace PeakGPC
