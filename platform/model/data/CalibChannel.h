// Which channel's calibration quantitates a chromatogram: each channel of a method has a calibration of
// its own.
#pragma once

#include <framework/core/CString.h>

class Calib;

// The channel whose calibration quantitates a chromatogram of `chromChannel` with the method of `calib`:
// the calibration's own when the names agree (blanks around a name do not count), else the
// chromatogram's.
CString GetChannelToUse(const Calib& calib, const CString& chromChannel);
