// What processing takes of an injection beyond its channels: the vial's known amounts and solvent and the
// volume injected. Review and the processing server read them alike, so that GPC weighs the injected
// polymer and calibrates light scattering per solvent wherever the injection is processed.
#pragma once

#include <processing/SampleAmounts.h>

class VialDB;

namespace InjectionSample {

// The amounts of `vial` as injected by the injection: its concentrations, dilution and solvent, and the
// injection's stored volume (the default volume when none is stored or the injection is the null id). The
// first failed read's status; what could be read is kept.
int AmountsOf(const VialDB& vial, quint32 injectionId, SampleAmounts& out);
// The same with the injection's own vial, fetched; an injection without a vial has no amounts and no
// solvent.
int Fetch(quint32 injectionId, SampleAmounts& out);

} // namespace InjectionSample
