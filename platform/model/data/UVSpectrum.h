// A PDA spectrum: absorbance over the wavelength axis of the 3D data, smoothed (Savitzky-Golay or
// boxcar) and differentiated for display as its settings say.
#pragma once

#include <model/data/Spectrum.h>

class Chrom3D;

class UVSpectrum : public Spectrum
{
public:
    UVSpectrum() = default;
    // The spectrum of the data nearest to dataTime (minutes on the data's own axis); shown at
    // dataTime + offset. Null when the data hold no spectrum or the time lies outside them.
    static std::unique_ptr<UVSpectrum> Extract(const Chrom3D& data, double dataTime, double offset);

    int GetType() const override { return kUV; }
    std::unique_ptr<Spectrum> Clone() const override { return std::unique_ptr<Spectrum>(new UVSpectrum(*this)); }
    void ReCalc() override;

    int filterKind = kNoFilter;
    int width = 0; // points of the smoothing window, odd, 5..31; 0 without smoothing
    int derivative = 0;

protected:
    UVSpectrum(const UVSpectrum&) = default;
};
