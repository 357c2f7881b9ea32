// A spectrum of a PDA peak as the purity table shows it: its time and the purity figures that compare it
// with the peak's other spectra.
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
    ModelFields::ComputedValues<std::size(kFields)> computed;

    static const FieldDefs& GetFieldDefs();
};
