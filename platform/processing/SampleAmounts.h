// What quantitation needs to know of an injection beyond its peaks: how much was injected, how much the
// sample was diluted, and the known concentrations in the injected solution (every calibrated component
// of a standard; the internal standards of any injection).
#pragma once

#include <framework/core/CString.h>
#include <utility>
#include <vector>

struct SampleAmounts
{
    double injectionVolume = 1.0;
    double dilution = 1.0;
    std::vector<std::pair<CString, double>> concentrations; // by component name
    // The peak molar masses (g/mol) of the narrow GPC standards of the vial, by the standard's name.
    std::vector<std::pair<CString, double>> molarMasses;
    CString solvent; // the vial's: light scattering is calibrated per solvent
};
