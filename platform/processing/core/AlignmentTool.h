// How well a chromatogram matches its pattern reference inside one region, once the pattern sweep has
// laid the reference over it (PatternSweep.h). Inside the region an inner window is fitted once more on
// its own: the reference is moved by a small further shift, and scaled in height (a·reference + b) so
// that the two overlay as well as they can. The six curves, all over the region in chromatogram time
// and in percent of the chromatogram's span inside the region (lowest point 0, highest 100):
//
//   1  the chromatogram
//   2  the reference laid over it by the sweep, scaled in height
//   3  the reference with the inner window's further shift as well, scaled in height
//   4  the residual: curve 1 minus curve 3
//   5  the chromatogram moved back by the inner shift, onto the reference laid by the sweep
//   6  the reference at its own times, before the sweep, scaled in height
//
// and its five values:
//
//   1  the inner shift (minutes), kNone when no alignment exists
//   2  the correlation coefficient of chromatogram and reference in the inner window after the inner shift
//   3  the same before it (the sweep alone)
//   4  the height factor a of the reference
//   5  the residual's root mean square in the inner window, in percent of the chromatogram's span
#pragma once

#include "PatternSweep.h"
#include "Status.h"
#include "Trace.h"

#include <array>
#include <vector>

namespace kw::proc {

class AlignmentTool
{
public:
    static constexpr double kNone = -50000.0;

    struct Curve
    {
        std::vector<double> x, y;
    };

    // The tool keeps views of both runs: they must stay alive, unchanged, while it is used.
    // Lays the reference over the chromatogram in [regionStart, regionEnd] with the sweep, the inner
    // window being the whole region. 1 when the region holds fewer than five samples of the chromatogram,
    // lies outside the reference once swept, or the chromatogram is flat in it; then no alignment exists.
    int Init(const Trace& reference, const Trace& chrom, double regionStart, double regionEnd, const SweepFit& sweep);
    // Fits the inner window [innerStart, innerEnd] again; 1, changing nothing, when it does not lie in
    // the region or holds fewer than five samples.
    int CalcInner(double innerStart, double innerEnd, const SweepFit& sweep);

    bool HasAlignment() const { return m_values[0] != kNone; }
    void ClearAlignment() { m_values[0] = kNone; }
    const Curve& curve(int number) const { return m_curves[number - 1]; }
    double value(int number) const { return m_values[number - 1]; }
    double innerStart() const { return m_innerStart; }
    double innerEnd() const { return m_innerEnd; }

private:
    int fit(double innerStart, double innerEnd, const SweepFit& sweep);

    Trace m_reference, m_chrom;
    std::size_t m_first = 0, m_last = 0; // the region's samples of the chromatogram
    double m_innerStart = kNone, m_innerEnd = kNone;
    std::array<Curve, 6> m_curves;
    std::array<double, 5> m_values{kNone, 0.0, 0.0, 0.0, 0.0};
};

} // namespace kw::proc
