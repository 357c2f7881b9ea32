// The processing type the method editor proposes for a new processing method, from the instrument
// method whose channels it will process.
#pragma once

#include <optional>

class InstMeth;

// 7 (PDA) when an instrument acquires spectra, else 10 (MS) when one acquires mass spectra, else 2 for
// the gas chromatographs (types 17, 11 and 30), else 1 (LC); 1 as well without an instrument method.
int DefaultProcessingType(const InstMeth* method);

// The user's LC/GPC preference when the edition is on and the application runs (0 LC work, 1 GPC work,
// anything else neither); nothing otherwise.
std::optional<int> EditionPreferenceMode();
// The processing type of a new processing method in the edition, without asking: 1 for LC work, 6 for GPC
// work; nothing outside the edition or for another preference.
std::optional<int> EditionProcessingType();
