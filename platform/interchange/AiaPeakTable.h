// The peak table of an AIA/ANDI chromatography file: one variable per column along the peak_number
// dimension (peak_retention_time, peak_start_time, peak_end_time, peak_area, peak_height, peak_name and
// the baseline_start/stop_time/value columns). Retention time and area make a table; every other column
// may be missing. Times and areas count the file's retention unit (seconds unless it says minutes).
#pragma once

#include <interchange/AiaPeak.h>
#include <interchange/NetCdfFile.h>
#include <vector>

class AiaPeakTable
{
public:
    // 0 with the peaks, none when the file holds no table; XFER_MALFORMED when a column's length differs
    // from the retention times' or a value is not finite.
    static int Read(const NetCdfFile& file, double minutesPerFileUnit, std::vector<AiaPeak>& out);

    // Writing: the constructor defines the table's dimension and columns while the file is being
    // defined (nothing for no peaks); Write fills them once the definition has ended.
    AiaPeakTable(NetCdfFile& file, const std::vector<AiaPeak>& peaks);
    bool Write();

private:
    NetCdfFile& m_file;
    const std::vector<AiaPeak>& m_peaks;
    std::vector<int> m_variables; // by column, then the names
};
