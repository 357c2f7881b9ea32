// The processing engine's single-result operations: integrate a chromatogram into a result, edit its
// peaks by hand, fit calibration curves, and quantitate standards and unknowns. Every call answers 0 on
// success; on any other answer the result and the calibration are unchanged.
#pragma once

#include <model/data/Calib.h>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMeth.h>
#include <model/data/Result.h>
#include <processing/SampleAmounts.h>

class Proc
{
public:
    // Numbers as the review passes them (2 delete peak, 9 delete member peak).
    enum ManualType : int
    {
        kAddPeak = 1,
        kDeletePeak = 2,
        kMoveStart = 3,
        kMoveEnd = 4,
        kSplitPeak = 5,
        kMergePeaks = 6,
        kDeleteMemberPeak = 9,
    };

    // Rebuilds the result's peaks from the chromatogram under the method: integration, then component
    // names. The result takes the method's id and name and the chromatogram's ids and channel; amounts
    // are unset until quantitation.
    static int Integrate(const Chrom2D& chrom, Result& result, const ProcMeth& method);

    // One manual edit of the result's peaks. peakIndex (0-based) names the peak and comes back as the
    // peak to select: the new peak after an add; after a delete the owner of a deleted member, else the
    // same index, else 0, else -1. time1 is the new bound or the split time; add takes time1 to time2.
    // Amounts are unset afterwards: the peaks no longer match the quantitation.
    static int ManIntegrate(const Chrom2D& chrom, Result& result, const ProcMeth& method, ManualType type,
                            int& peakIndex, double time1 = 0.0, double time2 = 0.0);

    // Proposes the integration parameters for the chromatogram's part from fromTime to toTime: the
    // peak width at base of the narrowest peak standing clearly above the noise (0 when there is none),
    // a slope threshold the noise does not reach, and the noise (standard deviation) they come from.
    static int EstimateIntegration(const Chrom2D& chrom, double fromTime, double toTime, double& peakWidth,
                                   double& threshold, double& noise);

    // Refits the curve from its attached points with the method's fit type and weighting. rSquared, when
    // given, receives the fit's coefficient of determination.
    static int CalculateCurve(CalCurve& curve, const ProcMeth& method, double* rSquared = nullptr);

    // A standard: its identified components' points join the calibration's curves (replacing the points
    // this result gave before), the touched curves are refitted, and the result's peaks are quantitated
    // against them. The result becomes a calibrated standard of the calibration.
    static int QuantStd(Result& result, const ProcMeth& method, const SampleAmounts& sample, Calib& calib);
    // An unknown: amounts of its peaks from the calibration's curves.
    static int QuantUnk(Result& result, const ProcMeth& method, const SampleAmounts& sample,
                        const Calib& calib);
};
