// 3D (PDA) data: one spectrum every sampleInterval minutes from startTime, each over the same evenly spaced
// wavelengths (for MS data, masses at one per unit). Stored in blocks of spectra so a part of the run can be read without the rest.
#pragma once

#include <algorithm>
#include <model/data/ChromDB.h>

class Chrom3D : public ChromDB
{
    DECLARE_DYNCREATE(Chrom3D)

public:
    static constexpr std::size_t kSpectraPerBlock = 512;

    Chrom3D() { dataType = kPDA; }

    // Spectrum-major: spectrum s, wavelength w at values[s * wavelengthCount + w].
    std::vector<double> values;

    std::size_t SpectrumCount() const
    {
        return wavelengthCount > 0 ? values.size() / std::size_t(wavelengthCount) : 0;
    }
    // The last wavelength or mass of the axis (the first is wavelengthStart).
    double AxisLast() const { return wavelengthStart + wavelengthStep * double(std::max(wavelengthCount - 1, 0)); }
    // The time of the last spectrum, minutes (the first is startTime).
    double TimeLast() const
    {
        return startTime + sampleInterval * double(SpectrumCount() > 0 ? SpectrumCount() - 1 : 0);
    }
    const double* Spectrum(std::size_t index) const
    {
        return values.data() + index * std::size_t(wavelengthCount);
    }

    // Inserts a new chromatogram with its data (the id must be null).
    int Store();
    int LoadData();
    // Reads spectra first .. first+count-1 into `out` (spectrum-major), touching only their blocks.
    int LoadSpectra(std::size_t first, std::size_t count, std::vector<double>& out) const;
};
