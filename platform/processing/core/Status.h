// Outcome of every processing-core call. Nothing throws across this API: callers look at the status,
// and 0 always means success so that it can be handed on as a plain int.
#pragma once

namespace kw::proc {

enum class Status : int
{
    Ok = 0,
    InvalidArgument,     // a parameter is out of its domain (negative width, NaN time, ...)
    InvalidEvent,        // a timed event carries an unusable time or value
    TooFewPoints,        // the trace is too short for the requested peak width
    PeakIndexOutOfRange, // a manual edit names a peak that does not exist
    TimeOutOfRange,      // a manual edit names a time outside the trace or outside the peak
    PeakOverlap,         // a manual edit would make two peaks cover the same time
    PeakHasMembers,      // the peak carries skimmed riders; remove those first
    NotAdjacent,         // merging needs two main peaks that share a drop line
    TooFewLevels,        // not enough distinct calibration points for the fit type
    InvalidWeight,       // a weighting needs positive amounts or responses
    SingularFit,         // the normal equations have no unique solution
    NotCalibrated,       // the curve has no valid fit
    NotInvertible,       // the response lies outside the range the curve can reach on its calibrated branch
    NotMonotonic,        // the curve turns back inside the calibrated range, so a response has two amounts
    NoInternalStandard,  // the internal standard was not found in the chromatogram or has no area
    NoSignal,            // a GPC slice range holds no positive concentration or no usable detector signal
    OutOfMemory,
};

// A short fixed English text for logs and test output; the user interface maps codes to its own texts.
const char* statusText(Status status);

} // namespace kw::proc
