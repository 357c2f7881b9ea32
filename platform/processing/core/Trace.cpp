/*
 * Rounds a time to its nearest sample index, clamping in floating point before the conversion to
 * std::size_t.
 */
#include "Trace.h"

#include <cmath>

namespace kw::proc {

std::size_t Trace::indexAt(double time) const
{
    if (values.empty())
        return 0;
    const double position = std::round((time - startTime) / interval);
    // Negated so that a NaN position also gives sample 0.
    if (!(position > 0.0))
        return 0;
    const double last = double(values.size() - 1);
    return std::size_t(position < last ? position : last);
}

} // namespace kw::proc
