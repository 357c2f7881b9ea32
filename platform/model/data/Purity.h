// A spectrum of a PDA peak as the purity table shows it: its time and the purity figures that compare it
// with the peak's apex spectrum.
#pragma once

#include <iterator>
#include <model/data/ModelFields.h>

struct Purity
{
    static constexpr ModelFields::Computed kFields[] = {
        {31560, "TIME", 3},
        {31561, "PURITY_ANGLE", 3},
        {31562, "PURITY_THRESHOLD", 3},
        {31563, "NOISE_THRESHOLD", 3},
        {31564, "SPECTRUM", 0},
    };
    // Positions in kFields.
    enum Value
    {
        kTime,
        kAngle,
        kThreshold,
        kNoiseThreshold,
        kSpectrum // the spectrum's number in the run, from 1
    };
    ModelFields::ComputedValues<std::size(kFields)> computed;

    double Get(Value v) const { return computed.values[v]; }
    void Set(Value v, double value) { computed.values[v] = value; }

    static const FieldDefs& GetFieldDefs();
};
