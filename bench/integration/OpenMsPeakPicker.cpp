/*
 * Copies a trace into an OpenMS chromatogram once, on construction, and runs the OpenMS picker
 * over that copy at each pick(), converting minutes to seconds on the way in and back on the way
 * out.
 */
#include "OpenMsPeakPicker.h"

#include <OpenMS/ANALYSIS/OPENSWATH/PeakPickerMRM.h>
#include <OpenMS/KERNEL/MSChromatogram.h>

struct OpenMsPeakPicker::Data
{
    OpenMS::MSChromatogram chromatogram;
    mutable OpenMS::PeakPickerMRM picker;
};

OpenMsPeakPicker::OpenMsPeakPicker(const kw::proc::Trace& trace, double peakWidth)
    : m_data(std::make_unique<Data>())
{
    // OpenMS works in seconds.
    for (std::size_t k = 0; k < trace.size(); ++k)
        m_data->chromatogram.push_back(
            OpenMS::ChromatogramPeak(trace.timeAt(double(k)) * 60.0, trace.values[k]));
    OpenMS::Param p = m_data->picker.getParameters();
    p.setValue("method", "corrected");
    p.setValue("use_gauss", "true");
    // A peak width of 0.2 min gives 6 s here and a window of 240 s below.
    p.setValue("gauss_width", peakWidth * 60.0 / 2.0); // about the half-height width of the peaks
    p.setValue("signal_to_noise", 1.0);
    p.setValue("sn_win_len", peakWidth * 60.0 * 20.0); // twenty peaks wide
    p.setValue("peak_width", -1.0);
    m_data->picker.setParameters(p);
}

// Defaulted here because unique_ptr needs the complete Data to delete it, and the header only
// declares it.
OpenMsPeakPicker::~OpenMsPeakPicker() = default;

std::vector<double> OpenMsPeakPicker::pick() const
{
    OpenMS::MSChromatogram picked;
    m_data->picker.pickChromatogram(m_data->chromatogram, picked);
    std::vector<double> apexes;
    for (const OpenMS::ChromatogramPeak& peak : picked)
        apexes.push_back(peak.getRT() / 60.0);
    return apexes;
}
