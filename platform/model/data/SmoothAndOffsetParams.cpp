/*
 * Stores the smoothing and offset settings behind a schema number, the integers as 32 bits each,
 * and reads them back in the order they were written.
 */
#include <framework/core/CArchive.h>
#include <model/data/ParamArchive.h>
#include <model/data/SmoothAndOffsetParams.h>

namespace {
constexpr uint16_t kSmoothAndOffsetSchema = 1;
}

void SmoothAndOffsetParams::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSmoothAndOffsetSchema << offset << int32_t(kind) << int32_t(width) << int32_t(checked);
        return;
    }
    ParamArchive::ReadSchema(ar, kSmoothAndOffsetSchema);
    int32_t k = 0, w = 0, c = 0;
    ar >> offset >> k >> w >> c;
    kind = k;
    width = w;
    checked = c;
}
