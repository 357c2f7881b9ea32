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

// A journal that names rows of another injection (or none the project has).
inline constexpr int kForeignRows = -1;

// Checks that the rows the record names are its own (the thread's current connection): its set on its
// system, and once they are made its injection in that set and each chromatogram of that injection under
// its trace's channel. 0, kForeignRows, or a database failure.
int CheckRows(const InjectionRecord& record);

// What the project holds of trace `t`: its status and its values (points, or spectra one after the
// other). 0 or a failure (MODEL_CORRUPT for data that cannot be read).
int ReadStored(const RecordTrace& t, int& status, std::vector<double>& values);

// Marks the trace's chromatogram broken off when it is still being acquired; 0 or a database failure.
int BreakOff(const RecordTrace& t);

// Makes the rows the record still lacks; chromatograms start with no data and status kBeingAcquired.
// 0, or the failing write's status (the ids made so far stay in the record).
int EnsureRows(InjectionRecord& record);

// Stores every trace's values (`values(k)` for trace k) with `status`, in one transaction; once it is
// committed, each trace's `storedRows` says so. A status other than kBeingAcquired ends the injection:
// the fractions its collector took are stored in the same transaction.
int WriteData(InjectionRecord& record, const std::function<const std::vector<double>&(std::size_t)>& values,
              int status);

} // namespace InjectionStore
