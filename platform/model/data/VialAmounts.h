// The known amounts of a vial's components: what a standard holds of each component, by component name,
// in the concentration units the processing method quantitates in. A vial of narrow GPC standards also
// knows each standard's peak molar mass (g/mol), by the standard's name.
#pragma once

#include <framework/core/CString.h>
#include <model/data/ModelDb.h>
#include <utility>
#include <vector>

namespace VialAmounts {

using Amounts = std::vector<std::pair<CString, double>>;

// The vial's amounts in name order; empty when it has none.
int Fetch(quint32 vialId, Amounts& out);
// Replaces the vial's amounts.
int Store(quint32 vialId, const Amounts& amounts);

// The peak molar masses of the narrow standards in the vial, in name order; empty when it has none.
int FetchMolarMasses(quint32 vialId, Amounts& out);
// Replaces them.
int StoreMolarMasses(quint32 vialId, const Amounts& molarMasses);

} // namespace VialAmounts
