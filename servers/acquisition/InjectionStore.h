// Writes an injection's record and data into its project (the thread's current connection): the vial,
// injection and chromatogram rows when it starts, then its data, again as it grows and once more at its end.
// A spectral channel's data grows by blocks: a write replaces only the blocks from the last one known whole
// onwards, so the data of a long run is not written again every time; a channel of single values is one
// block, written whole. A write that failed leaves what is known stored as it was, and is simply made again.
#pragma once

#include "InjectionRecord.h"

#include <functional>
#include <vector>

namespace InjectionStore {

// Makes the rows the record still lacks; chromatograms start with no data and status kBeingAcquired.
// 0, or the failing write's status (the ids made so far stay in the record).
int EnsureRows(InjectionRecord& record);

// Stores every trace's values (`values(k)` for trace k) with `status`, in one transaction; once it is
// committed, each trace's `storedRows` says so.
int WriteData(InjectionRecord& record, const std::function<const std::vector<double>&(std::size_t)>& values,
              int status);

} // namespace InjectionStore
