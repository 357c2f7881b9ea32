// NIST MSP mass-spectral library files: text records of a name, comments and (mass, intensity) pairs,
// many spectra to a file. Spectra are appended, so one file collects a library.
#pragma once

#include <QtGlobal>
#include <cstddef>
#include <string>
#include <vector>

struct MsSpectrum
{
    std::string name;
    std::string comment;
    std::vector<double> masses;
    std::vector<double> intensities;
    // A "MolFile:" line: the compound's structure file, named relative to the library file.
    std::string structureFile;
};

class NistFile
{
public:
    // What a reader accepts of a file it did not write: a library may be large, but no file may make it
    // read without end.
    static constexpr qint64 kMaxFileBytes = qint64(1) << 30;
    static constexpr std::size_t kMaxRecords = 1000000;
    static constexpr std::size_t kMaxPeaks = 20000;

    // Reads every record of a library file. A record without a name, without its "Num Peaks" line, with
    // a count over kMaxPeaks, or whose (mass, intensity) pairs are not numbers or not as many as counted,
    // is skipped and counted in `skipped`; the others are read. A record naming its structure file by a
    // path rather than a plain file name keeps no structure file. XFER_CANNOT_OPEN, XFER_TOO_LARGE (a file or
    // record count over the limits), XFER_NO_DATA (no record read), else 0.
    static int Read(const std::string& path, std::vector<MsSpectrum>& out, int& skipped);

    // Appends one record; 0, XFER_NO_DATA, XFER_MALFORMED (masses and intensities of different counts) or
    // XFER_CANNOT_WRITE. A record is written whole or not at all.
    static int ExportSpectrum(const std::string& path, const MsSpectrum& spectrum);
};
