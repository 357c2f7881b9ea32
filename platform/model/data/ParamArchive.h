// Shared rules of the processing-method parameter archives: every block starts with its schema number,
// and a block written by a newer program is refused rather than half read.
#pragma once

#include <cstdint>

class CArchive;

namespace ParamArchive {

// Reads a block's schema number; throws CArchiveException::badSchema when it is 0 or above `current`.
uint16_t ReadSchema(CArchive& ar, uint16_t current);

} // namespace ParamArchive
