// A molecular-weight distribution curve made from a result's peaks, stored under the methods it was
// made with.
#pragma once

#include <model/data/ModelDb.h>

namespace PeakGPC {

// The curves made from a result.
int GetResultOfPeaks(quint32 resultId, Ids& out);
// The result a curve was made from, and the instrument and processing methods it was made under; the
// null id where the curve names none.
void GetResultId(quint32 curveId, quint32& result);
void GetPeakOfInstMeth(quint32 curveId, quint32& method);
void GetPeakOfProcMeth(quint32 curveId, quint32& method);

} // namespace PeakGPC
