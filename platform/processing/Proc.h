// The processing engine's single-result operations: integrate a chromatogram into a result, edit its
// peaks by hand, fit calibration curves, and quantitate standards and unknowns. Every call answers 0 on
// success; on any other answer the result and the calibration are unchanged.
#pragma once

#include <QString>
#include <memory>
#include <model/data/Calib.h>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMeth.h>
#include <model/data/Result.h>
#include <model/data/SmoothAndOffsetParams.h>
#include <processing/Chroms.h>
#include <processing/SampleAmounts.h>

class Chrom2DDerived;
class Chrom3D;
class Chrom3DMS;
class ProcMethGPC;
class ProcSrvStatus;
class ResultPDA;
class ResultBuffer;
class VialDB;

class Proc
{
public:
    // The manual integration edits, by the numbers the review passes.
    enum ManualType : int
    {
        kNewBaseline = 1, // a peak on its own baseline from time1 to time2
        kDeletePeak = 2,
        kMoveBaselineStart = 3, // the start of the baseline the peak stands on moves to time1
        kMoveBaselineEnd = 4,
        kMoveDropLeft = 5, // the peak's own start moves to time1, a drop line sliding along its baseline
        kMoveDropRight = 6,
        kSplitAtTime = 7,   // a drop line at time1
        kBaselinePoint = 8, // the baseline touches the signal at time1 (the peak is found by the time)
        kDeleteMemberPeak = 9,
        kMergePeaks = 10, // the peak with the next one it shares a drop line with
    };

    // Rebuilds the result's peaks from the chromatogram under the method: integration, then component
    // names. The result takes the method's id and name and the chromatogram's ids and channel; amounts
    // are unset until quantitation.
    // Algorithm 0 integrates with the classic parameters, 1 and 2 with the branded ones (README).
    static int Integrate(const Chrom2D& chrom, Result& result, const ProcMeth& method);
    // The review's form: the same on `chrom` (PROC_NO_DATA when it is null or no 2D channel, and
    // PROC_BAD_METHOD without a method or result). Only `chrom` is integrated into `result`: the lists
    // and the 3D, viscometry and light-scattering data are taken for the review's contract and left
    // as they are, so the family's members keep their peaks.
    // Names the result's peaks by the method's components as integration does, on the peaks as they
    // stand: a peak a component takes gets its name, a peak that carried a component's name no component
    // takes any more loses it, and names no component gave stay.
    static int NamePeaks(Result& result, const ProcMeth& method);
    // NamePeaks, then each named peak's amount is the one its component expects of the sample: the
    // default value named after the sample (any letter case), else the component's first; unset (NaN)
    // when the component has none.
    static int NamePeaksAndSetDefaultAmts(Result& result, const ProcMeth& method, const CString& sampleName);
    static int Integrate(ChromDB* chrom, Result* result, ProcMeth* method, VialDB* vial, Chroms& subChroms,
                         Chroms* extra, bool keepPeaks, Chrom3D* chrom3D, Chrom2D* visco,
                         Chrom2D* lightScattering, Chroms* others, bool identify, ProcSrvStatus* status,
                         bool quiet, ResultBuffer* buffer);

    // One manual edit of the result's peaks. peakIndex (0-based) names the peak and comes back as the
    // peak to select: the new peak after a new baseline, the peak ending at a baseline point; after a
    // delete the owner of a deleted member, else the same index, else 0, else -1. time1 is the new bound,
    // the split time or the baseline point; a new baseline takes time1 to time2. A time the edit needs
    // that is not finite is refused.
    // Amounts are unset afterwards: the peaks no longer match the quantitation.
    static int ManIntegrate(const Chrom2D& chrom, Result& result, const ProcMeth& method, ManualType type,
                            int& peakIndex, double time1 = 0.0, double time2 = 0.0);
    // The review's form. For a delete (2) or a member delete (9) the caller has taken the peak out of
    // the result already: the engine measures the remaining peaks afresh and checks peakIndex, the
    // selection, which must name a peak (or be -1 when none is left). Other types are the edit above with
    // time1 and time2 (-50000.0 unset). manualOption and brandedPolicy keep the peaks' bounds as the
    // user placed them for the branded algorithms. Non-zero when the edit did not apply; the result is
    // then unchanged.
    static int ManIntegrate(ChromDB* chrom, Result* result, ProcMeth* method, VialDB* vial, bool manualOption,
                            bool brandedPolicy, ManualType type, int& peakIndex, Result* mainResult,
                            Chroms& companions, Chroms* out, int redraw, double time1, double time2,
                            Chrom3D* chrom3D, ResultBuffer* buffer);
    // Whether the timed events can be used: 0, else PROC_BAD_METHOD for an unknown kind or
    // InvalidEvent, with the index of the first such event in badEvent.
    static int CheckEvents(const IntParam& params, int& badEvent);
    // The owner of a member peak (a rider inside another peak's span), or -1; and a peak's members.
    static int PeakOwner(const Peaks& peaks, int index);
    static std::vector<int> MemberPeaks(const Peaks& peaks, int owner);

    // A copy of the channel smoothed and moved as the parameters say (README); PROC_BAD_METHOD for a
    // smoothing kind outside 0–2.
    static int SmoothAndOffset(const Chrom2D& chrom, const SmoothAndOffsetParams& params, Chrom2D& out);

    // Proposes the integration parameters for the chromatogram's part from fromTime to toTime: the
    // peak width at base of the narrowest peak standing clearly above the noise (0 when there is none),
    // a slope threshold the noise does not reach, and the noise (standard deviation) they come from.
    // Values that are not finite, or too large to tell apart, answer the core's InvalidArgument.
    static int EstimateIntegration(const Chrom2D& chrom, double fromTime, double toTime, double& peakWidth,
                                   double& threshold, double& noise);

    // Suggestions for the integration parameters, as the review's fields take them. Each answers
    // -50000.0 with the reason in message when it has none to give (message is left alone otherwise).
    // The peak width at base of the narrowest clear peak from fromTime to toTime; classic says which
    // detector the width is for (both measure it at base, README).
    static double ComputePeakWidth(const Chrom2D& chrom, bool classic, double fromTime, double toTime,
                                   QString& message);
    // The width of one peak of the chromatogram, measured over its own span.
    static double ComputePeakWidth(const Chrom2D& chrom, const Peak& peak, QString& message);
    // A threshold the noise from fromTime to toTime does not reach at the given peak width: the classic
    // detector's slope threshold, else the curvature threshold of the other family. A peak width that
    // is not positive is first proposed from the same range and written back.
    static double ComputeThreshold(const Chrom2D& chrom, double fromTime, double toTime, bool classic,
                                   double& peakWidth, QString& message);
    // The smallest area and height that keep the peak: a little below its own (README).
    static double ComputeMinArea(const Peak& peak, QString& message);
    static double ComputeMinHeight(const Peak& peak, QString& message);

    // Refits the curve from its attached points with the method's fit type and weighting. rSquared, when
    // given, receives the fit's coefficient of determination. The curve of a GPC method takes the
    // method's fit type; its points are fitted unless its coefficients were typed by hand, which are kept
    // up to the fit type's order (README).
    static int CalculateCurve(CalCurve& curve, const ProcMeth& method, double* rSquared = nullptr);

    // A standard: its identified components' points join the calibration's curves (replacing the points
    // this result gave before), the touched curves are refitted, and the result's peaks are quantitated
    // against them. The result becomes a calibrated standard of the calibration. With a GPC method the
    // standard holds narrow standards: its largest peaks, one per peak molar mass its vial names, give
    // the calibration's one curve a point each (the largest mass at the earliest peak), and the curve is
    // refitted; PROC_NO_MOLAR_MASS when the vial names none or more than there are peaks.
    static int QuantStd(Result& result, const ProcMeth& method, const SampleAmounts& sample, Calib& calib);
    // An unknown: amounts of its peaks from the calibration's curves.
    static int QuantUnk(Result& result, const ProcMeth& method, const SampleAmounts& sample,
                        const Calib& calib);
    // The user names peak `peakIndex` as the method's component `component` (a name the method holds):
    // that peak is the component's alone, the peak that had the name loses it, and the result is
    // quantitated as a standard (the component's point moves to the named peak and its curve is refitted)
    // or as an unknown on that identification. PROC_BAD_METHOD for a name the LC method does not hold,
    // PROC_NOT_INTEGRATED without peaks, PROC_NO_NAMED_PEAK without that one; on failure nothing changes.
    static int ManualQuant(const CString& component, Result& result, const ProcMeth& method, int peakIndex,
                           const SampleAmounts& sample, Calib& calib, bool standard);

    // The masses of a result made on a channel of MS data: for each of its peaks the spectrum at the
    // apex gives the base-peak m/z, and the extracted-ion channel of that m/z, computed from the data
    // and integrated with the method, becomes a sub-result (ResultSub) of the result whose channel
    // definition holds the m/z. The channels go to `subChroms`, one per sub-result, borrowing `data`.
    // A result with sub-results already is left as it is.
    static int CalcMSspectraAndMasses(Result& result, Chrom3DMS& data, const ProcMeth& method,
                                      std::vector<std::unique_ptr<Chrom2DDerived>>& subChroms);

    // The spectral purity of every peak of a PDA result from the PDA data its channel was taken from
    // (README): a peak whose purity cannot be measured (too near the start of the data, no signal) gets
    // none. PROC_NO_DATA, and no purity at all, when the data are not PDA spectra.
    static int CalcPdaPurity(ResultPDA& result, const Chrom3D& data);
    // Measures a PDA result's purity again after its peaks changed, on `data` or else the source of a
    // derived `chrom`; without PDA data the purity goes, as it no longer fits the peaks. Other results
    // are left alone.
    static void RefreshPdaPurity(Result& result, const ChromDB* chrom, const Chrom3D* data);
    // The PDA data a result's channel comes from: `data` when it is PDA data, else the source of a derived
    // `chrom`; null without PDA data.
    static const Chrom3D* PdaSource(const ChromDB* chrom, const Chrom3D* data);
    // Searches the UV libraries a PDA method names (its search parameters' library, then the libraries
    // stored with the method) with each peak's apex spectrum (README): each peak of a PDA result gets the
    // best hits of all of them, the best first. Without such a method, library or PDA data, the result
    // keeps no hits, as old ones no longer fit its peaks. Other results are left alone. A library that
    // cannot be read leaves no hits; its status is answered.
    static int RefreshPdaMatches(Result& result, const ProcMeth* method, const ChromDB* chrom, const Chrom3D* data);
    // Searches the MS libraries the method names with each peak's apex spectrum in the MS data (`data`, or
    // else the source of a derived `chrom`): each peak of an MS result gets the best hits of all of them,
    // ranked by the method's MS search parameters. Without such a method, library or MS data the result
    // keeps no hits. Other results are left alone. A library that cannot be read leaves no hits; its
    // status is answered.
    static int RefreshMsMatches(Result& result, const ProcMeth* method, const ChromDB* chrom,
                                const Chrom3D* data);

    // A component the user identified with one peak by hand, overriding the retention windows for both.
    struct Naming
    {
        int component = -1;
        int peak = -1;
    };

private:
    static int quantStd(Result& result, const ProcMeth& method, const SampleAmounts& sample, Calib& calib,
                        const Naming* naming);
    static int quantUnk(Result& result, const ProcMeth& method, const SampleAmounts& sample,
                        const Calib& calib, const Naming* naming);
    static int CalculateGpcCurve(CalCurve& curve, const ProcMethGPC& method, double* rSquared);
    static int QuantStdGpc(Result& result, const ProcMethGPC& method, const SampleAmounts& sample,
                           Calib& calib);
};
