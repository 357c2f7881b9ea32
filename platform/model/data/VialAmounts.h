// The known amounts of a vial's components: what a standard holds of each component, by component name,
// in the concentration units the processing method quantitates in.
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

} // namespace VialAmounts
