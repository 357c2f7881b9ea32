// One processing run: made per run, initialised with who runs it, then asked to process channels. A run
// without the right to calibrate and quantitate integrates only (SetOnlyIntegrate).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <model/data/Calib.h>
#include <model/data/Chrom2D.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMeth.h>
#include <model/data/Result.h>
#include <model/data/SmoothAndOffsetParams.h>
#include <processing/Chroms.h>
#include <processing/SampleAmounts.h>
#include <vector>

class GpcChannelSet;
class ProcMethGPC;
class ProcMethLC;
class Chrom2DDerived;
class ChromCache;
class Chrom3D;
class VialDB;

class ProcMethodSet
{
public:
    // True when the method set names a processing method for at least one channel.
    static bool DoProc(const MethSet& methSet);
    // True when the method set processes 3D data (PDA or MS) as such: it names a processing method for
    // the data's channel.
    static bool Do3D(const MethSet& methSet, const ChromDB& chrom);
    // True when the set processes the chromatogram by GPC-plus: a GPC channel set with viscometry or
    // light scattering measures concentration on the chromatogram's channel and a line gives that set
    // a processing method (ProcGpc.cpp).
    static bool DoGPCplus(const MethSet& methSet, const ChromDB& chrom);
    // The processing method the set names for a channel, or "".
    static CString ProcMethNameFor(const MethSet& methSet, const CString& channel);

    // The user and computer that stamp the results. An empty user is refused (METHOD_NO_USER): results
    // must say who made them. Until it succeeds nothing is processed.
    int Initialize(const CString& userName, const CString& computerName);
    void SetOnlyIntegrate() { m_onlyIntegrate = true; }
    // Where the run takes a processing method of a name before it fetches the stored one: the caller's
    // methods, which may be unsaved (null: not there).
    using MethodSource = std::function<ProcMeth*(const CString& name)>;
    void SetMethodSource(MethodSource source) { m_methodSource = std::move(source); }
    bool OnlyIntegrate() const { return m_onlyIntegrate; }

    // Processes one channel with a method into a new result in `out`: integration, then, unless the run
    // integrates only and when a calibration is given, a standard's calibration or an unknown's
    // quantitation. On failure `out` is null and the calibration unchanged.
    int ProcessChannel(const Chrom2D& chrom, const ProcMeth& method, const SampleAmounts& sample,
                       bool standard, Calib* calib, std::unique_ptr<Result>& out) const;

    // The calibration a channel is calibrated or quantitated with, or null to integrate it only.
    using CalibFor = std::function<Calib*(const ProcMeth& method, const Chrom2D& chrom)>;

    // Processes every stored 2D channel of an injection that the method set names a processing method
    // for, each result appended to `out` in the order the channels were stored. A channel with a GPC
    // method, or the concentration channel of a GPC channel set that a line names, is processed by GPC
    // (ProcessGpc) instead. A channel that cannot be
    // processed (its method missing or refusing the data) makes no result and the others still run; the
    // answer is then the first such status. The injection's 3D data that `chroms` holds (the caller's,
    // blank-subtracted as it wishes) are processed in their place in that order as ProcessChrom3D does,
    // their channels handed over in `channels`; 3D data it does not hold are left alone.
    int ProcessInjection(quint32 injectionId, const MethSet& methSet, const SampleAmounts& sample,
                         bool standard, const CalibFor& calibFor, std::vector<std::unique_ptr<Result>>& out,
                         const ChromCache* chroms = nullptr,
                         std::vector<std::unique_ptr<Chrom2DDerived>>* channels = nullptr) const;

    // Processes 3D data: each derived channel the set defines on the data's channel and names a
    // processing method for is taken out of the data (Chrom2DDerived::ReCompute) and processed as
    // ProcessChannel does, in the order of the set's derived channels. Each result keeps its channel's
    // definition and has the channel registered; the channels, computed from `chrom` and borrowing it,
    // are handed over in `channels`, one per result, each followed on MS data by those of the result's
    // mass sub-results (Proc::CalcMSspectraAndMasses). Failures as in ProcessInjection.
    int ProcessChrom3D(Chrom3D& chrom, const MethSet& methSet, const SampleAmounts& sample, bool standard,
                       const CalibFor& calibFor, std::vector<std::unique_ptr<Result>>& out,
                       std::vector<std::unique_ptr<Chrom2DDerived>>& channels) const;

    // Processing-message codes noted on results (README, processing codes): light scattering asked for
    // without a calibration of the detector for the solvent and system; part of the sample eluting
    // outside the GPC curve's calibrated range; the sample's peak cut by the data's start or end.
    static constexpr const char* kCodeNoLsCalibration = "LS15";
    static constexpr const char* kCodeOutsideCalibration = "P19";
    static constexpr const char* kCodePeakCut = "P20";

    // GPC processing of a concentration channel (ProcMethodSetGpc.cpp): its largest peak as the method
    // integrates it is sliced along the method's curve into a ResultGPC; with a channel set of the
    // method set, the viscometer makes it a ResultGPCV and the light-scattering channels add a ResultLS
    // (without a calibration for the sample's solvent and the system: noted as LS15, the rest processed).
    // The injected mass is the sample's concentrations (mg/mL) times the injection volume (µL); the flow
    // is the instrument method's. On failure `out` is null.
    // With `calibration`, the curve of the method's calibration gives the molar masses.
    int ProcessGpc(const Chrom2D& chrom, const ProcMethGPC& method, const MethSet& methSet,
                   const GpcChannelSet* channelSet, const SampleAmounts& sample, std::unique_ptr<Result>& out,
                   const CalCurve* calibration = nullptr) const;

    // Light scattering alone on a channel processed with a method of another kind: the result, already
    // integrated, gains a ResultLS companion over its largest peak (or notes the missing calibration).
    int AddLightScattering(const Chrom2D& chrom, const MethSet& methSet, const GpcChannelSet& channelSet,
                           const SampleAmounts& sample, Result& result) const;

    // The chromatogram's ids and channel and the injection's volume, copied into the result.
    static void AssignSampleInfo(const Chrom2D& chrom, Result& result, const SampleAmounts& sample);
    // The review's form: the chromatogram's ids and channel and the vial's id; nothing without a
    // chromatogram or result.
    static void AssignSampleInfo(ChromDB* chrom, Result* result, VialDB* vial);

    // Smoothing and offset (README). The result's channel becomes a derived channel of the stored one,
    // made with the set, or the stored channel again when the set smooths nothing; the result is
    // registered with it and the caller adopts it (the new channel owns the stored one it came from).
    // True when the result's channel changed; false when it already fits or the set cannot be applied.
    static bool FixSmoothingAndOffset(Result* result, Chrom2D* chrom, SmoothAndOffsetParams* set, bool quiet);
    // The same for a main result under the method's sets: the main set on its channel, the sub-result
    // set on the channels registered with its sub-results, the light-scattering set on its
    // light-scattering result's. True when any channel changed.
    static bool FixChromsForSmoothingAndOffset(Result* result, Chrom2D* chrom, ProcMeth* method,
                                               Chrom2D* visco, Chrom2D* lightScattering, Chroms& others,
                                               MethSet* methSet, ProcMethodSet* run, bool quiet,
                                               bool resultData);
    // The smoothing and offset the result's channel was made with: none on a stored channel.
    static SmoothAndOffsetParams SmoothingOf(const Result& result);

    // Components measured on other channels of the injection: the main result's family needs a
    // sub-result (ResultSub) on each such channel, in the order the components name them. Answers the
    // new main result, registered with `chrom`, with those sub-results and the main result's sample
    // information, or null when the result has sub-results already or no such channel was stored. The
    // sub-results' chromatograms go into `subChroms`, owned by the caller.
    static std::unique_ptr<Result>
    FixResultForComponentChannels(Result* result, Chrom2D* chrom, ProcMethLC* method, Chroms& subChroms,
                                  Chroms& list1, Chroms& entryChroms, Chroms* list2, MethSet* methSet,
                                  ProcMethodSet* run, bool quiet, bool keepFamily, bool resultData);

private:
    // The set's GPC channel sets with viscometry or light scattering that a line gives a method.
    static std::vector<const GpcChannelSet*> gpcPlusSets(const MethSet& methSet);
    // The processing method of that name: the method source's, else fetched once per run into
    // `methods`; null with the status.
    ProcMeth* cachedMethod(std::map<std::string, std::unique_ptr<Method>>& methods, const CString& name,
                           int& status) const;

    bool m_initialized = false;
    bool m_onlyIntegrate = false;
    MethodSource m_methodSource;
    CString m_user;
    CString m_computer;
};
