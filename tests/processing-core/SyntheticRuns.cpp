/*
 * Builds ready-made runs by setting up a SyntheticChromatogram, adding its peaks and calling
 * generate(). What the generator cannot express, the baseline step, is added to the finished
 * samples afterwards.
 */
#include "SyntheticRuns.h"

namespace kwtest {

SyntheticChromatogram clusterRun(int count, Heights heights, double resolution, double noise)
{
    constexpr double sigma = 0.1;
    SyntheticChromatogram s;
    s.offset = 10.0;
    s.noise = noise;
    // Rs = Δt / 4σ for neighbours of equal width.
    const double spacing = 4.0 * sigma * resolution;
    for (int k = 0; k < count; ++k) {
        // Runs from 0 at the first peak to 1 at the last; a single peak takes 0, which avoids 0 /
        // 0 and gives it height 30 when rising.
        const double f = count > 1 ? double(k) / double(count - 1) : 0.0;
        const double height = heights == Heights::Rising    ? 30.0 + 70.0 * f
                              : heights == Heights::Falling ? 100.0 - 70.0 * f
                                                            : (k % 2 == 0 ? 100.0 : 40.0);
        s.peaks.push_back(AnalyticPeak::gauss(height, 3.0 + spacing * k, sigma));
    }
    const double end = 3.0 + spacing * (count - 1);
    s.points = std::size_t((2.0 * end) / s.interval);
    s.generate();
    return s;
}

SyntheticChromatogram stepRun(int laterPeaks, double noise)
{
    SyntheticChromatogram s;
    s.points = 12000;
    s.offset = 700.0;
    s.noise = noise;
    for (int k = 0; k < laterPeaks; ++k)
        s.peaks.push_back(AnalyticPeak::gauss(100.0, 4.5 + 1.2 * k, 0.1));
    s.generate();
    constexpr double from = 3.0, ramp = 2.0 / 60.0, rise = 1000.0;
    // Has to follow generate(), which would overwrite it. clean and values get the same step, but
    // baselineAt() does not know of it, so cleanArea() counts the step as signal.
    for (std::size_t k = 0; k < s.points; ++k) {
        const double t = s.time(k);
        const double step = t < from ? 0.0 : t > from + ramp ? rise : rise * (t - from) / ramp;
        s.clean[k] += step;
        s.values[k] += step;
    }
    return s;
}

SyntheticChromatogram tailDipRun(double dipArea, double dipTime, double noise)
{
    SyntheticChromatogram s;
    s.points = 12000;
    s.offset = 100.0;
    s.noise = noise;
    // The dip is a Gaussian added like any other peak, so dipArea must be negative to cut into the
    // tail.
    s.peaks = {AnalyticPeak::tailing(1000.0, 4.0, 0.1, 0.1), {dipArea, dipTime, 0.03}};
    s.generate();
    return s;
}

} // namespace kwtest
