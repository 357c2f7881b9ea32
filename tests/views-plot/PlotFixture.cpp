/*
 * Computes the synthetic chromatogram the plot tests rely on, packs points for mouse messages and
 * searches image columns for a colour.
 */
#include "PlotFixture.h"

#include <cmath>

namespace plottest {
std::unique_ptr<GrChrom> makeChrom(const std::vector<double>& apexes, size_t points)
{
    std::vector<double> x(points), y(points);
    constexpr double sigma = 0.1;
    for (size_t i = 0; i < points; ++i) {
        // The spacing divides by points - 1, so at least two points are needed; 6001 points give
        // steps of 1/600.
        x[i] = 10.0 * static_cast<double>(i) / static_cast<double>(points - 1);
        y[i] = 5.0;
        for (const double a : apexes) {
            y[i] += 100.0 * std::exp(-0.5 * std::pow((x[i] - a) / sigma, 2));
        }
    }
    auto chrom = std::make_unique<GrChrom>();
    chrom->Init(std::move(x), std::move(y));
    std::vector<GrPeak> peaks;
    for (const double a : apexes) {
        // For an apex at 5.0 the peak runs from 4.6 to 5.4, on ground of 5 at both ends.
        peaks.push_back({a - 4 * sigma, a, a + 4 * sigma, 5.0, 5.0, CString()});
    }
    chrom->SetPeaks(std::move(peaks));
    return chrom;
}

int topmostPixel(const QImage& image, int column, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        if ((image.pixel(column, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
            return y;
        }
    }
    return -1;
}

LPARAM at(CPoint p)
{
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

} // namespace plottest
