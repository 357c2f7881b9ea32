// One chromatogram channel as an AIA/ANDI chromatography file (ASTM E1947) carries it: evenly sampled
// detector values with the sample and detector texts around them, and the peak table when the file
// holds processing results. Times are in minutes, as the data model keeps them; the file itself counts
// seconds.
#pragma once

#include <interchange/AiaPeak.h>
#include <string>
#include <vector>

struct AiaChromatogram
{
    std::string experimentTitle;
    std::string sampleName;
    std::string sampleId;
    std::string operatorName;
    std::string detectorName;
    std::string detectorUnit;
    // The injection's date and time in the standard's form, YYYYMMDDhhmmss±hhmm; "" when unknown.
    std::string injectionStamp;
    double startMinutes = 0.0;
    double intervalMinutes = 0.0;
    std::vector<double> values;
    std::vector<AiaPeak> peaks; // in the file's order
};
