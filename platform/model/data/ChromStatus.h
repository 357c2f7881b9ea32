// The STATUS of a chromatogram row: whether its data is whole. The acquisition server writes it; review
// reads it to tell a running or interrupted injection from a finished one.
#pragma once

namespace ChromStatus {
inline constexpr int kComplete = 0;
inline constexpr int kBeingAcquired = 1; // rows of the injection in progress, data appended as it comes
inline constexpr int kBrokenOff = 3;     // the server stopped before the injection's end
} // namespace ChromStatus
