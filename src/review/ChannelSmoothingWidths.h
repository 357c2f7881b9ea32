// The smoothing widths the 2D channel table offers in its width column: in samples for a method that
// processes detector channels, in scans for one that processes mass spectra.
#pragma once

class ProcMeth;

namespace ChannelSmoothingWidths {

constexpr int kSampleWidthsEnum = 1081;
constexpr int kScanWidthsEnum = 1084;
// Registers both enumerations once and answers the one for the method (the sample widths without one).
int EnumFor(const ProcMeth* method);

} // namespace ChannelSmoothingWidths
