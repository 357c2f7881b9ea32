// Writes an injection's record and data into its project (the thread's current connection): the vial,
// injection and chromatogram rows when it starts, then its data, again as it grows and once more at its end.
// Each write replaces the data stored before, so a write that failed is simply made again later.
#pragma once

#include "InjectionRecord.h"

#include <functional>
#include <vector>

namespace InjectionStore {

// Makes the rows the record still lacks; chromatograms start with no data and status kBeingAcquired.
// 0, or the failing write's status (the ids made so far stay in the record).
int EnsureRows(InjectionRecord& record);

// Stores every trace's values (`values(k)` for trace k) with `status`, in one transaction.
int WriteData(const InjectionRecord& record,
              const std::function<const std::vector<double>&(std::size_t)>& values, int status);

} // namespace InjectionStore
