// A channel has one start and one interval, but files often list each point's time, rounded. Such times
// are taken as evenly spaced when each keeps within half an interval of the even grid through the first
// and last time.
#pragma once

#include <vector>

namespace EvenTimes {

// 0 with the grid's start and interval; XFER_NO_DATA for fewer than two times, else XFER_NOT_UNIFORM.
int Fit(const std::vector<double>& times, double& start, double& interval);

} // namespace EvenTimes
