// Run times as the time-remaining bar shows them: days, hours, minutes and seconds, "%D:%H:%M:%S".
#pragma once

#include <framework/core/CString.h>

// `minutes` in whole seconds (truncated) as "D:HH:MM:SS"; a negative time, which a system reports
// while it cannot tell, shows as zero.
CString TimeSpanText(double minutes);
