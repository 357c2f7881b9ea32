// The calibration curve that quantitates the peak selected in the review, as the calibration window
// offers it: a named peak's component may name another component's curve; a peak without a name is
// quantitated with the curve of the method's component for unknown peaks.
#pragma once

#include <framework/core/CString.h>

class ReviewDoc;

namespace calibwindow {

struct PeakCurve
{
    bool named = false;         // the peak has a component's name
    CString peakName;           // that name
    double retentionTime = 0.0; // minutes
    CString curveName;          // a curve of the current calibration
};

// The curve of the main entry's selected peak, when it is another component's curve (a named peak) or
// the unknown peaks' curve (a quantitated peak without a name), and the current LC calibration has a
// curve of that name. False otherwise, and for a marked sample.
bool CurveOfSelectedPeak(ReviewDoc& doc, PeakCurve& out);

} // namespace calibwindow
