// One row of the peak table an AIA/ANDI chromatography file may carry beside its raw data (the
// processing results of ASTM E1947). Times are in minutes and areas in signal × minutes, as the data
// model keeps them; the file counts seconds for both.
#pragma once

#include <cmath>
#include <string>

struct AiaPeak
{
    std::string name; // the component, "" when unnamed
    double retentionMinutes = 0.0;
    double startMinutes = 0.0;
    double endMinutes = 0.0;
    double area = 0.0;
    double height = 0.0;
    // Where the baseline under the peak starts and stops, and its level there; NaN where the file gives
    // none.
    double baselineStartMinutes = std::nan("");
    double baselineStartValue = std::nan("");
    double baselineStopMinutes = std::nan("");
    double baselineStopValue = std::nan("");
};
