// The channels of an instrument method whose data are spectra (PDA) or mass spectra (MS): a method-set
// line processes them only through a derived channel, a chromatogram taken out of them.
#pragma once

#include <framework/core/CString.h>
#include <vector>

class InstMeth;
class InstSetup;

struct SpectralChannel
{
    CString name;
    bool mass = false; // MS data: the axis is mass, not wavelength
    // The axis range the detector acquires; low == high when the catalogue does not know it.
    double low = 0.0;
    double high = 0.0;
};

// Whether the setup's channel of that name acquires spectra or mass spectra.
bool IsSpectralChannel(const InstSetup& setup, const CString& channel);
// The instrument method's spectral channels, in setup order, each name once.
std::vector<SpectralChannel> SpectralChannelsOf(const InstMeth& method);
