// Marks a stored row as replaced by a newer one. Only a current row can be replaced, so of two stores that
// start from the same row the second is refused (RESULT_SUPERSEDED) instead of replacing a replaced row.
#pragma once

#include <QtGlobal>

namespace Supersede {

// `table` is one of this library's tables with SUPERSEDED and SUPERSEDED_BY; nothing to do for a null
// `oldId`.
int Row(const char* table, quint32 oldId, quint32 newId);

} // namespace Supersede
