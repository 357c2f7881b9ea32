// Reads and writes AIA/ANDI chromatography netCDF files (ASTM E1947, categories C1 and C2: the raw data
// and the texts that describe it, and the peak table of the processing results when there is one).
// Values are written as doubles so that a stored channel comes back bit for bit; files with any numeric
// type are read.
#pragma once

#include <interchange/AiaChromatogram.h>
#include <string>

namespace AiaChromFile {

// The most points a file may give one channel (a day at 100 Hz is 8.6 million).
inline constexpr std::size_t kMaxPoints = 50'000'000;
// The files keep times in seconds; the program in minutes.
inline constexpr double kSecondsPerMinute = 60.0;

// 0, or an InterchangeStatus; on failure `out` is left empty.
int Read(const std::string& path, AiaChromatogram& out);
// 0, or XFER_CANNOT_WRITE; the file appears complete or not at all.
int Write(const std::string& path, const AiaChromatogram& chromatogram);

} // namespace AiaChromFile
