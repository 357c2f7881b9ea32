// Mass spectra as an AIA/ANDI mass spectrometry file (ASTM E2077) carries them: for each scan its time
// and a run of (mass, intensity) points in two arrays shared by all scans. Times are in minutes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AiaMsData
{
    std::string experimentTitle;
    std::string sampleName;
    std::string operatorName;
    std::string injectionStamp; // YYYYMMDDhhmmss±hhmm, "" when unknown
    std::vector<double> scanMinutes;
    double scanDurationMinutes = 0.0;    // how long the first scan took, 0 when the file does not say
    std::vector<std::int32_t> scanIndex; // the first point of each scan
    std::vector<std::int32_t> pointCount;
    std::vector<double> masses;
    std::vector<double> intensities;

    std::size_t ScanCount() const { return scanMinutes.size(); }
};
