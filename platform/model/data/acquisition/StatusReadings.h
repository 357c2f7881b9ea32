// How instruments name their readings in a status: a plain key ("flow"), a numbered one ("flow2") or a
// named extra one ("flow:Seal wash", whose label is the part after the colon).
#pragma once

#include <framework/core/CString.h>
#include <optional>

namespace StatusReadings {

// The number after `key` ("flow2" gives 2, "flow" gives 1), or none when `name` is not such a reading.
std::optional<int> Numbered(const CString& name, const char* key);
// The label of a named extra reading of `key`, or none.
std::optional<CString> Extra(const CString& name, const char* key);

} // namespace StatusReadings
