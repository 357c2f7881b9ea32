/*
 * Ties each plotted curve or stick graphic to the spectrum it was made from, so that SpectrumOf
 * can lead from a graphic back to its data.
 */
#include "GrSpectrum.h"

#include <model/data/Spectrum.h>

// The spectrum must not be null, and it is kept as a plain pointer.
void GrPdaSpectrum::SetSpectrum(const Spectrum* spectrum, int hit, double value)
{
    m_spectrum = spectrum;
    hitNumber = hit;
    hitValue = value;
    Init(spectrum->x, spectrum->y);
}

void GrRqlSpectrum::SetSpectrum(const Spectrum* spectrum, int hit, int value)
{
    m_spectrum = spectrum;
    hitNumber = hit;
    hitValue = value;
    Init(spectrum->x, spectrum->y);
}

const Spectrum* SpectrumOf(const Grob* grob)
{
    if (const auto* pda = dynamic_cast<const GrPdaSpectrum*>(grob))
        return pda->GetSpectrum();
    if (const auto* sticks = dynamic_cast<const GrRqlSpectrum*>(grob))
        return sticks->GetSpectrum();
    return nullptr;
}
