// 3D data as a contour plot reads them: spectra taken at even times, each over the same evenly spaced
// wavelengths or masses, spectrum-major. The owner keeps the values alive while a graphic shows them.
#pragma once

#include <cstddef>

struct ContourGrid
{
    const double* values = nullptr;
    std::size_t spectra = 0;
    std::size_t channels = 0; // wavelengths or masses of each spectrum
    double xStart = 0.0;      // minutes of the first spectrum
    double xStep = 0.0;       // minutes between spectra
    double yStart = 0.0;      // the first wavelength or mass
    double yStep = 0.0;

    bool IsEmpty() const { return values == nullptr || spectra == 0 || channels == 0; }
    double XLast() const { return xStart + double(spectra > 0 ? spectra - 1 : 0) * xStep; }
    double YLast() const { return yStart + double(channels > 0 ? channels - 1 : 0) * yStep; }
    double At(std::size_t spectrum, std::size_t channel) const { return values[spectrum * channels + channel]; }
};
