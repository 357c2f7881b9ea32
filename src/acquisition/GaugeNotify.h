// What a gauge tells its parent when the user commits new markers (WM_NOTIFY code
// MGaugeControl::kMarkersCommitted). The parent may clear `accept` to refuse them, or change the values
// it accepts: the gauge takes them back from this record.
#pragma once

#include <framework/ui/windows/Messages.h>

struct GaugeNotify
{
    NMHDR hdr;
    BOOL accept = TRUE;
    // First bar's set point, upper and lower limit, then the second bar's.
    double markers[6] = {};
};
