/*
 * Picks the chart's maximum, label decimals and bar unit from the largest amount.
 */
#include "SolventScale.h"

#include <cmath>

SolventScale SolventScale::ForHighest(double highest)
{
    SolventScale s;
    s.minimum = 0.0;
    if (highest < 1.0) {
        if (highest < 0.01) {
            s.maximum = 0.01;
            s.decimals = 3;
        } else {
            s.decimals = 2;
            // The limits are exclusive: 0.07 gives 0.1, and exactly 0.1 gives 0.5.
            s.maximum = highest < 0.05 ? 0.05 : highest < 0.1 ? 0.1 : highest < 0.5 ? 0.5 : 1.0;
        }
    } else {
        // Up to the next multiple of 5.
        const long long whole = static_cast<long long>(std::ceil(highest));
        // 12.3 is first raised to 13, then 17 / 5 * 5 gives 15; an exact 15 stays 15.
        s.maximum = double((whole + 4) / 5 * 5);
        s.decimals = 0;
    }
    s.majors = 5;
    s.minors = 4;
    s.labelDivisor = 1.0;
    s.barUnit = s.maximum / 20.0;
    return s;
}
