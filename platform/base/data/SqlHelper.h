// Questions about the fields of a statement before it is built: which tables they come from.
#pragma once

#include <base/data/FieldDefs.h>

namespace SqlHelper {

// Whether one of `fields` is stored in `table` (names compared without regard to case).
bool HasSpecificFields(const FieldDefs& fields, const CString& table);

} // namespace SqlHelper
