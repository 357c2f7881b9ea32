// An MS spectrum: the ion counts of one scan over the mass axis, shown as sticks; ions below the display
// threshold (a share of the most intense ion, in percent) are left out of what is shown.
#pragma once

#include <model/data/Spectrum.h>

class Chrom3D;

class MSSpectrum : public Spectrum
{
public:
    MSSpectrum() = default;
    // The scan nearest to dataTime (minutes on the data's own axis); shown at dataTime + offset. Null
    // when the data hold no scan or the time lies outside them.
    static std::unique_ptr<MSSpectrum> Extract(const Chrom3D& data, double dataTime, double offset);

    int GetType() const override { return kMS; }
    std::unique_ptr<Spectrum> Clone() const override { return std::unique_ptr<Spectrum>(new MSSpectrum(*this)); }
    void ReCalc() override;

    // The display threshold, percent of the base peak; kNoTime (unset) shows every ion.
    double threshold = kNoTime;

protected:
    MSSpectrum(const MSSpectrum&) = default;
};
