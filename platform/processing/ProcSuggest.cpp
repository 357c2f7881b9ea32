#include <cmath>
#include <processing/Proc.h>
#include <processing/ProcConvert.h>
#include <processing/ProcStatus.h>
#include <processing/core/ParameterEstimator.h>
#include <processing/core/TarnwickIntegrator.h>

namespace {

constexpr double kNone = -50000.0;
// A curvature threshold this many standard deviations of the detection's curvature noise above zero,
// as far as the classic threshold stands above its slope noise.
constexpr double kCurvatureDeviations = 8.0;
// A limit this far below the picked peak keeps it when the noise moves its area or height a little.
constexpr double kLimitShare = 0.9;

double refused(int code, QString& message)
{
    message = ProcStatusText(code);
    return kNone;
}

// The estimate over the range; a positive thresholdWidth is the width the threshold is wanted for.
int estimate(const Chrom2D& chrom, double fromTime, double toTime, double thresholdWidth,
             kw::proc::ParameterEstimate& out, kw::proc::Trace& trace)
{
    if (!(toTime > fromTime))
        return int(kw::proc::Status::TimeOutOfRange);
    if (int s = ProcConvert::ToTrace(chrom, trace))
        return s;
    return int(kw::proc::ParameterEstimator::estimate(trace, fromTime, toTime, out, thresholdWidth));
}

double limitFrom(double value, QString& message)
{
    if (!std::isfinite(value) || value <= 0.0)
        return refused(PROC_NO_PEAK_SIZE, message);
    return kLimitShare * value;
}

} // namespace

double Proc::ComputePeakWidth(const Chrom2D& chrom, bool, double fromTime, double toTime, QString& message)
{
    kw::proc::ParameterEstimate found;
    kw::proc::Trace trace;
    if (int s = estimate(chrom, fromTime, toTime, 0.0, found, trace))
        return refused(s, message);
    if (found.peaks == 0 || !(found.peakWidth > 0.0))
        return refused(PROC_NO_CLEAR_PEAK, message);
    return found.peakWidth;
}

double Proc::ComputePeakWidth(const Chrom2D& chrom, const Peak& peak, QString& message)
{
    // The peak's span holds little baseline; half its width on either side gives the noise some room.
    const double margin = 0.5 * (peak.endTime - peak.startTime);
    return ComputePeakWidth(chrom, true, peak.startTime - margin, peak.endTime + margin, message);
}

double Proc::ComputeThreshold(const Chrom2D& chrom, double fromTime, double toTime, bool classic,
                              double& peakWidth, QString& message)
{
    kw::proc::ParameterEstimate found;
    kw::proc::Trace trace;
    const double width = peakWidth > 0.0 ? peakWidth : 0.0;
    if (int s = estimate(chrom, fromTime, toTime, classic ? width : 0.0, found, trace))
        return refused(s, message);
    if (width == 0.0 && (found.peaks == 0 || !(found.peakWidth > 0.0)))
        return refused(PROC_NO_CLEAR_PEAK, message);
    const double threshold =
        classic ? found.threshold
                : kCurvatureDeviations * kw::proc::TarnwickIntegrator::curvatureNoise(
                                             trace, width > 0.0 ? width : found.peakWidth, found.noise);
    if (!std::isfinite(threshold))
        return refused(int(kw::proc::Status::InvalidArgument), message);
    if (width == 0.0)
        peakWidth = found.peakWidth;
    return threshold;
}

double Proc::ComputeMinArea(const Peak& peak, QString& message)
{
    return limitFrom(peak.area, message);
}

double Proc::ComputeMinHeight(const Peak& peak, QString& message)
{
    return limitFrom(peak.height, message);
}
