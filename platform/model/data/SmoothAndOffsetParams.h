// The smoothing and time offset a processing method puts on a channel before integrating it. Smoothing
// kinds 0 and 1 are the moving average, 2 the Savitzky–Golay filter (both over `width` samples; the
// engine's README defines them); a width of 0 smooths nothing. The offset moves the channel's times.
#pragma once

class CArchive;

struct SmoothAndOffsetParams
{
    double offset = 0.0; // minutes added to every time
    int kind = 0;
    int width = 0;
    int checked = 0; // 1: the channel table's check box for the set is on

    // Neither smooths nor moves: the channel is integrated as stored.
    bool SmoothsNothing() const { return offset == 0.0 && kind == 0 && width == 0; }
    void Serialize(CArchive& ar);

    bool operator==(const SmoothAndOffsetParams&) const = default;
};
