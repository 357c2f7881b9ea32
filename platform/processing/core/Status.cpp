/*
 * Maps each status code to a fixed English phrase through a single switch, keeping no state.
 */
#include "Status.h"

namespace kw::proc {

// The returned pointer refers to a string literal, so it stays valid for the whole run and must
// not be freed.
const char* statusText(Status status)
{
    // Without a default label, compilers that check switches over enumerations can report an
    // enumerator that has no text.
    switch (status) {
    case Status::Ok:
        return "ok";
    case Status::InvalidArgument:
        return "invalid argument";
    case Status::InvalidEvent:
        return "invalid timed event";
    case Status::TooFewPoints:
        return "too few points";
    case Status::PeakIndexOutOfRange:
        return "peak index out of range";
    case Status::TimeOutOfRange:
        return "time out of range";
    case Status::PeakOverlap:
        return "peaks would overlap";
    case Status::PeakHasMembers:
        return "peak has member peaks";
    case Status::NotAdjacent:
        return "peaks are not adjacent";
    case Status::TooFewLevels:
        return "too few calibration levels";
    case Status::InvalidWeight:
        return "weighting needs positive values";
    case Status::SingularFit:
        return "singular fit";
    case Status::NotCalibrated:
        return "not calibrated";
    case Status::NotInvertible:
        return "response outside the invertible range";
    case Status::NotMonotonic:
        return "curve not monotonic over the calibrated range";
    case Status::NoInternalStandard:
        return "internal standard missing";
    case Status::NoSignal:
        return "no usable signal in the slice range";
    case Status::OutOfMemory:
        return "out of memory";
    }
    // Reached only by a number outside the enumeration, for instance an int cast to Status, so the
    // caller never gets null.
    return "unknown";
}

} // namespace kw::proc
