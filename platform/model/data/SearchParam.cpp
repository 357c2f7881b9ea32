/*
 * Stores the search parameters and reads them back under a version number. Reading fills a
 * separate object, checks it and only then copies it over this one, so a thrown exception leaves
 * the old values in place. A new field needs a new version, a place at the end of both lists and a
 * default for older records.
 */
#include "SearchParam.h"

#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>

namespace {

// Version 2 added the UV filter, the measure and the MS direction.
constexpr int32_t kSearchParamVersion = 2;
constexpr int32_t kSearchParamFirstVersion = 1;
constexpr int32_t kSearchParamMaxDerivative = 2;
constexpr double kBestMatch = 1000.0;

} // namespace

void SearchParam::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSearchParamVersion << library << rangeStart << rangeEnd << int32_t(hitCount) << matchThreshold
           << int32_t(smoothWidth) << int32_t(derivative) << int32_t(uvMeasure) << int32_t(msReverse);
        return;
    }
    int32_t version = 0;
    ar >> version;
    if (version != kSearchParamVersion && version != kSearchParamFirstVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    SearchParam read;
    int32_t hits = 0;
    ar >> read.library >> read.rangeStart >> read.rangeEnd >> hits >> read.matchThreshold;
    // A first-version record ends before these four, so they stay 0: no smoothing, no derivative,
    // contrast angle, forward match.
    int32_t width = 0, derivative = 0, measure = 0, reverse = 0;
    if (version == kSearchParamVersion)
        ar >> width >> derivative >> measure >> reverse;
    // The limits themselves are allowed: 100 hits and a threshold of 1000 pass, 101 hits or a
    // derivative of 3 throw.
    if (hits < 1 || hits > kMaxHits || read.matchThreshold < 0.0 || read.matchThreshold > kBestMatch ||
        width < 0 || derivative < 0 || derivative > kSearchParamMaxDerivative || measure < 0 || measure > 1 ||
        reverse < 0 || reverse > 1)
        AfxThrowArchiveException(CArchiveException::badSchema);
    read.smoothWidth = width;
    read.derivative = derivative;
    read.uvMeasure = measure;
    read.msReverse = reverse;
    read.hitCount = hits;
    *this = read;
}
