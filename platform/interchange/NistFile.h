// NIST MSP mass-spectral library files: text records of a name, comments and (mass, intensity) pairs,
// many spectra to a file. Spectra are appended, so one file collects a library.
#pragma once

#include <string>
#include <vector>

struct MsSpectrum
{
    std::string name;
    std::string comment;
    std::vector<double> masses;
    std::vector<double> intensities;
};

class NistFile
{
public:
    // Appends one record; 0, XFER_NO_DATA, XFER_MALFORMED (masses and intensities of different counts) or
    // XFER_CANNOT_WRITE. A record is written whole or not at all.
    static int ExportSpectrum(const std::string& path, const MsSpectrum& spectrum);
};
