// How a report's objects become report entries (one report each) by a report method's entry scope, and
// which objects a kind is reported as.
#pragma once

#include <base/data/Ids.h>
#include <vector>

namespace reportentries {

// Turns containers into what is reported of them: sample sets and injections into chromatograms, result
// sets into results, fractions into injections, validation studies into their results. `kind` becomes
// the reported kind. False for a kind that cannot be reported (ids left alone).
bool ConvertKind(Ids& ids, int& kind);

// The entries of `ids` for `scope` (1 one per object, 2 all in one, 3 one per vial, 4 one per
// injection; another scope none). `noRows` is set when scope 3 or 4 found no vial or injection rows:
// then all objects form one entry.
std::vector<Ids> ByScope(const Ids& ids, int kind, int scope, bool& noRows);

} // namespace reportentries
