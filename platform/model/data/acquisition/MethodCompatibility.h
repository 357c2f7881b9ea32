// Which method types each instrument type accepts, as the laboratory database lists them, and the
// method types a connected system therefore offers. The lists are read once per run-samples document;
// a system change only filters them again.
#pragma once

#include <framework/core/CString.h>
#include <vector>

class InstConfigs;
class InstMeth;
class SqlConnection;

// One list per instrument type: the type's name first, then the method types it accepts.
using CompatibilityLists = std::vector<std::vector<CString>>;

namespace MethodCompatibility {

// Appends the database's rows to the lists (a type already listed, whatever its case, takes the
// method type). 0, or the database error; rows read before an error stay.
int Load(SqlConnection& shared, CompatibilityLists& lists);

// The name an instrument carries in the lists (its catalogue key), or "" for one the catalogue does not
// know.
CString InstrumentTypeName(int type, const CString& model = CString());

} // namespace MethodCompatibility

// The method types the connected system's instruments accept, each once, in the lists' order.
class FilteredMethods
{
public:
    std::vector<CString> methodTypes;

    // Filters the lists by the instruments; true when the method types changed.
    bool Filter(const InstConfigs& instruments, const CompatibilityLists& lists);
    // Whether the system can run the instrument method: each of its setups drives an accepted type.
    bool Accepts(const InstMeth& method) const;
};
