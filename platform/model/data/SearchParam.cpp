#include "SearchParam.h"

#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>

namespace {

constexpr int32_t kSearchParamVersion = 1;
constexpr double kBestMatch = 1000.0;

} // namespace

void SearchParam::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSearchParamVersion << library << rangeStart << rangeEnd << int32_t(hitCount) << matchThreshold;
        return;
    }
    int32_t version = 0;
    ar >> version;
    if (version != kSearchParamVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    SearchParam read;
    int32_t hits = 0;
    ar >> read.library >> read.rangeStart >> read.rangeEnd >> hits >> read.matchThreshold;
    if (hits < 1 || hits > kMaxHits || read.matchThreshold < 0.0 || read.matchThreshold > kBestMatch)
        AfxThrowArchiveException(CArchiveException::badSchema);
    read.hitCount = hits;
    *this = read;
}
