/*
 * Processes a concentration channel by GPC, or adds light scattering to a channel already
 * integrated by another kind of method. Both paths read the flow and detector setup from the
 * instrument method, take the largest peak as the polymer's window, and gather the detector inputs
 * in gpcInputs before calling ProcGpc. The result has to be integrated before gpcInputs runs,
 * since the window comes from its peaks. A missing light-scattering calibration only leaves a code
 * on the result, whereas other failures are returned to the caller.
 */
#include <algorithm>
#include <cmath>
#include <model/data/InstMeth.h>
#include <model/data/InstSetupLS.h>
#include <model/data/LSCalibration.h>
#include <model/data/ModelStatus.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ResultGPCV.h>
#include <processing/GpcInjectionInputs.h>
#include <processing/Proc.h>
#include <processing/ProcGpc.h>
#include <processing/ProcMethodSet.h>
#include <processing/ProcStatus.h>

namespace {

// For example, 2 mg/mL × 50 µL is 100 µg, and the factor makes that 1.0e-4 g.
constexpr double kGramsPerMgMlMicrolitre = 1.0e-6; // mg/mL × µL = µg
// Stands in when the injection has no instrument method or none of its setups has a positive first
// flow.
constexpr double kNominalFlowMlPerMin = 1.0;

// What the injection's instrument method tells GPC processing: the pump's flow and the light-scattering
// detector's setup (its name and its channels' angles).
struct AcquiredWith
{
    double flowMlPerMin = kNominalFlowMlPerMin;
    std::optional<InstSetupLS> lightScattering;
};

// Flow and light-scattering setup are searched for independently, so they may come from different
// setups; for each, the first one found is kept. A null id or a method that is not an InstMeth
// leaves the defaults.
AcquiredWith acquiredWith(const Chrom2D& chrom)
{
    AcquiredWith with;
    if (ModelDb::IsNull(chrom.instMethId))
        return with;
    const std::unique_ptr<Method> fetched = Method::FetchPoly(chrom.instMethId);
    const auto* method = dynamic_cast<const InstMeth*>(fetched.get());
    if (method == nullptr)
        return with;
    bool flowFound = false;
    for (const InstSetup& setup : method->setups) {
        if (!flowFound && setup.flows[0] > 0.0) {
            with.flowMlPerMin = setup.flows[0];
            flowFound = true;
        }
        if (!with.lightScattering)
            with.lightScattering = InstSetupLS::From(setup);
    }
    return with;
}

// The polymer's window: the concentration trace's largest peak as the method integrates it.
const Peak* polymerPeak(const Result& integrated)
{
    // Of peaks with equal area the first is taken. The pointer refers into the result's own peaks,
    // so it must not be kept across a change to them.
    const auto largest = std::max_element(integrated.peaks.begin(), integrated.peaks.end(),
                                          [](const Peak& a, const Peak& b) { return a.area < b.area; });
    return largest != integrated.peaks.end() ? &*largest : nullptr;
}

// The conditions a chromatographer is warned of after processing (README, processing codes).
void noteWindowConditions(const Chrom2D& chrom, const ProcMethGPC& method, const Peak& window, Result& result)
{
    // The range is checked only when `vt` lies above `v0`. With 10 and 20, a window from 9.5 to 15
    // is noted.
    if (method.vt > method.v0 && (window.startTime < method.v0 || window.endTime > method.vt))
        result.NoteProcessingCode(ProcMethodSet::kCodeOutsideCalibration);
    const double step = chrom.sampleInterval;
    // With start 0, step 0.5 and 101 values, `last` is 50, so a window ending at 49.5 or later
    // counts as cut. For an empty trace `size() - 1` wraps round, which is why the condition below
    // tests for values before using `last`.
    const double last = chrom.startTime + step * double(chrom.values.size() - 1);
    if (!chrom.values.empty() &&
        (window.startTime <= chrom.startTime + step || window.endTime >= last - step))
        result.NoteProcessingCode(ProcMethodSet::kCodePeakCut);
}

// The calibration of the light-scattering detector the instrument method names, for the sample's solvent
// on the injection's system. Without one the other detectors are still processed and the result says why
// light scattering is missing: false, with the code noted.
bool lightScatteringCalibration(const Chrom2D& chrom, const AcquiredWith& with, const SampleAmounts& sample,
                                Result& result, LSCalibration::Calibration& out)
{
    const CString detector = with.lightScattering ? with.lightScattering->detectorName : CString();
    CString system;
    quint32 systemId = GetNULL_IDENT();
    ChromDB::GetSystem(chrom.injId, system, systemId);
    if (detector.IsEmpty() || LSCalibration::Fetch(detector, sample.solvent, system, out) != 0) {
        result.NoteProcessingCode(ProcMethodSet::kCodeNoLsCalibration);
        return false;
    }
    // gpcInputs passes this name on as the inputs' detector name.
    out.detector = detector;
    return true;
}

// The detectors' inputs for the polymer window of `integrated`; light scattering only with a calibration.
int gpcInputs(const Chrom2D& chrom, const MethSet& methSet, const GpcChannelSet* channelSet,
              const SampleAmounts& sample, const AcquiredWith& with, const Result& integrated,
              const LSCalibration::Calibration* lsCalibration, GpcInjectionInputs& gathered)
{
    const Peak* window = polymerPeak(integrated);
    if (window == nullptr)
        return PROC_NOT_INTEGRATED;
    if (channelSet != nullptr) {
        const LSCalibChannels angles =
            with.lightScattering ? with.lightScattering->calibChannels : LSCalibChannels();
        // Gathering comes first; the window, mass and flow are then filled into the same inputs.
        if (const int rc = gathered.Gather(chrom.injId, methSet, *channelSet, angles))
            return rc;
    }
    // The inputs hold pointers to `chrom` and to the calibration, so both must live until ProcGpc
    // has finished.
    ProcGpc::Inputs& inputs = gathered.inputs;
    inputs.concentration = &chrom;
    inputs.startTime = window->startTime;
    inputs.endTime = window->endTime;
    double concentration = 0.0; // mg/mL of the whole sample
    // Components of 1.0 and 0.5 mg/mL add up to 1.5, which with 20 µL gives 3.0e-5 g. Without a
    // positive amount the injected mass is 0.
    for (const auto& [name, amount] : sample.concentrations)
        if (amount > 0.0)
            concentration += amount;
    inputs.injectedMassG = concentration * sample.injectionVolume * kGramsPerMgMlMicrolitre;
    inputs.flowMlPerMin = with.flowMlPerMin;
    // Any light-scattering inputs gathered above are dropped, as they can't be evaluated without a
    // calibration.
    if (lsCalibration == nullptr) {
        inputs.lightScattering.clear();
    } else {
        inputs.lsCalibration = lsCalibration;
        inputs.lsDetectorName = lsCalibration->detector;
    }
    return 0;
}

// The light-scattering companion belongs to the result's injection and method.
void stampLightScattering(const Chrom2D& chrom, const SampleAmounts& sample, Result& result)
{
    Result* ls = result.GetLsResult();
    if (ls == nullptr)
        return;
    // AssignSampleInfo overwrites the channel with the concentration channel's, so the companion's
    // own is saved and put back.
    const CString lsChannel = ls->channel;
    ProcMethodSet::AssignSampleInfo(chrom, *ls, sample);
    ls->channel = lsChannel;
    ls->procMethId = result.procMethId;
    ls->procMethName = result.procMethName;
    ls->processedBy = result.processedBy;
    ls->computer = result.computer;
}

} // namespace

// The pointers refer into `methSet`, which must outlive them with its channel sets unchanged.
std::vector<const GpcChannelSet*> ProcMethodSet::gpcPlusSets(const MethSet& methSet)
{
    std::vector<const GpcChannelSet*> sets;
    for (const GpcChannelSet& set : methSet.gpcChannelSets)
        if ((set.HasViscometry() || set.HasLightScattering()) &&
            !ProcMethNameFor(methSet, set.name).IsEmpty())
            sets.push_back(&set);
    return sets;
}

int ProcMethodSet::ProcessGpc(const Chrom2D& chrom, const ProcMethGPC& method, const MethSet& methSet,
                              const GpcChannelSet* channelSet, const SampleAmounts& sample,
                              std::unique_ptr<Result>& out, const CalCurve* calibration) const
{
    out.reset();
    if (!m_initialized)
        return METHOD_NO_USER;
    // The class is chosen up front because integration and ProcGpc fill this same object.
    std::unique_ptr<ResultGPC> result = channelSet != nullptr && channelSet->HasViscometry()
                                            ? std::make_unique<ResultGPCV>()
                                            : std::make_unique<ResultGPC>();
    AssignSampleInfo(chrom, *result, sample);
    result->processedBy = m_user;
    result->computer = m_computer;
    if (const int rc = Proc::Integrate(chrom, *result, method))
        return rc;
    const AcquiredWith with = acquiredWith(chrom);
    LSCalibration::Calibration lsCalibration;
    // The calibration is looked up only for a set with light scattering, so other results never
    // get the missing-calibration code. It needs the result to exist already, to note the code on
    // it.
    const bool lightScattering = channelSet != nullptr && channelSet->HasLightScattering() &&
                                 lightScatteringCalibration(chrom, with, sample, *result, lsCalibration);
    GpcInjectionInputs gathered;
    if (const int rc = gpcInputs(chrom, methSet, channelSet, sample, with, *result,
                                 lightScattering ? &lsCalibration : nullptr, gathered))
        return rc;
    gathered.inputs.calibration = calibration;
    if (const int rc = ProcGpc::Process(gathered.inputs, method, *result))
        return rc;
    // The window is looked up again because ProcGpc::Process was given the result to change.
    // gpcInputs has already turned away a result without peaks.
    noteWindowConditions(chrom, method, *polymerPeak(*result), *result);
    stampLightScattering(chrom, sample, *result);
    out = std::move(result);
    return 0;
}

int ProcMethodSet::AddLightScattering(const Chrom2D& chrom, const MethSet& methSet,
                                      const GpcChannelSet& channelSet, const SampleAmounts& sample,
                                      Result& result) const
{
    const AcquiredWith with = acquiredWith(chrom);
    LSCalibration::Calibration lsCalibration;
    // Answers 0 so that the caller keeps the integrated result, now carrying the code.
    if (!lightScatteringCalibration(chrom, with, sample, result, lsCalibration))
        return 0;
    GpcInjectionInputs gathered;
    if (const int rc = gpcInputs(chrom, methSet, &channelSet, sample, with, result, &lsCalibration, gathered))
        return rc;
    if (const int rc = ProcGpc::ProcessLightScattering(gathered.inputs, result))
        return rc;
    // Stamping waits until processing is done, as it does nothing while the result has no
    // light-scattering companion.
    stampLightScattering(chrom, sample, result);
    return 0;
}
