// A marker on the chromatogram time axis of a review entry. Its place is kept relative to the data: when
// processing moves the channel's times by another offset, the marker moves with them.
#pragma once

#include <framework/ui/windows/CWnd.h>

class ChromMarker : public CWnd
{
public:
    double position = 0.0;         // minutes, on the time axis as shown
    double previousPosition = 0.0; // where it stood before the last move
    double referenceOffset = 0.0;  // the channel's time offset `position` was taken under

    // The channel's time offset is now `offset`.
    void FollowOffset(double offset)
    {
        previousPosition = position;
        position = position - referenceOffset + offset;
        referenceOffset = offset;
    }
};
