/*
 * Takes the interval from the two end times alone, then measures each time against that grid.
 */
#include <cmath>
#include <interchange/EvenTimes.h>
#include <interchange/InterchangeStatus.h>

namespace EvenTimes {

int Fit(const std::vector<double>& times, double& start, double& interval)
{
    if (times.size() < 2)
        return XFER_NO_DATA;
    start = times.front();
    interval = (times.back() - start) / double(times.size() - 1);
    if (!std::isfinite(start) || !(interval > 0.0) || !std::isfinite(interval))
        return XFER_NOT_UNIFORM;
    for (std::size_t i = 0; i < times.size(); ++i) {
        // Times 0, 0.9 and 2 give interval 1 and pass; the negated test also rejects NaN.
        if (!(std::fabs(times[i] - (start + double(i) * interval)) <= interval / 2))
            return XFER_NOT_UNIFORM;
    }
    return 0;
}

} // namespace EvenTimes
