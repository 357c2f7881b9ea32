// The comparison engine: OpenMS's chromatogram peak picker (PeakPickerMRM). Built only with
// -DBENCH_OPENMS=ON; OpenMS headers stay inside OpenMsPeakPicker.cpp.
#pragma once

#include <memory>
#include <processing/core/Trace.h>
#include <vector>

class OpenMsPeakPicker
{
public:
    // Smoothing width and signal-to-noise window set from the expected peak width (minutes), as a user
    // of the library would for this data.
    OpenMsPeakPicker(const kw::proc::Trace& trace, double peakWidth);
    ~OpenMsPeakPicker();

    // Picks peaks; apex times in minutes.
    std::vector<double> pick() const;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};
