/*
 * Stores and reads the six integration values behind a schema number, in the same order both ways.
 */
#include <framework/core/CArchive.h>
#include <model/data/ParamArchive.h>
#include <model/data/TarnwickIntParam.h>

namespace {
constexpr uint16_t kTarnwickIntParamSchema = 1;
}

void TarnwickIntParam::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kTarnwickIntParamSchema << peakWidth << threshold << minArea << minHeight << windowStart
           << windowEnd;
        return;
    }
    // The number leads the block, so it is consumed before the doubles.
    ParamArchive::ReadSchema(ar, kTarnwickIntParamSchema);
    ar >> peakWidth >> threshold >> minArea >> minHeight >> windowStart >> windowEnd;
}
