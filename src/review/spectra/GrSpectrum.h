// The graphics of a listed spectrum in the spectrum plot: a PDA spectrum as a curve, an MS spectrum as
// sticks. Each knows the spectrum it draws (and, for a library hit, its hit number and match value).
#pragma once

#include <views/GrStick.h>

class Spectrum;

class GrPdaSpectrum : public GrCurve
{
public:
    void SetSpectrum(const Spectrum* spectrum, int hit, double value);
    const Spectrum* GetSpectrum() const { return m_spectrum; }
    std::unique_ptr<Grob> Clone() const override { return std::make_unique<GrPdaSpectrum>(*this); }

    int hitNumber = 0;
    double hitValue = 0.0;

private:
    const Spectrum* m_spectrum = nullptr;
};

class GrRqlSpectrum : public GrStick
{
public:
    void SetSpectrum(const Spectrum* spectrum, int hit, int value);
    const Spectrum* GetSpectrum() const { return m_spectrum; }
    std::unique_ptr<Grob> Clone() const override { return std::make_unique<GrRqlSpectrum>(*this); }

    int hitNumber = 0;
    int hitValue = 0;

private:
    const Spectrum* m_spectrum = nullptr;
};

// The spectrum a graphic of the spectrum plot draws, null for another graphic.
const Spectrum* SpectrumOf(const Grob* grob);
