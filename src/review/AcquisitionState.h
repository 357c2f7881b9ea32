// How far the acquisition of a stored chromatogram has come, read from its row's status (ChromStatus). The
// acquisition server stores the row when the injection starts and appends data while it runs.
#pragma once

class ChromDB;

namespace AcquisitionState {

// The server is still appending to the channel.
bool IsBeingAcquired(const ChromDB& chrom);
// The channel holds data, or will: a running set can be reviewed. A row made for an injection that never
// ran holds neither.
bool IsAcquired(const ChromDB& chrom);
// Reads what the server appended since the chromatogram was read; true when it grew. On a failed read
// (the server may be writing meanwhile) the chromatogram stays as it was.
bool ReadMoreAcqData(ChromDB& chrom);

} // namespace AcquisitionState
