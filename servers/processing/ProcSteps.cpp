/*
 * Processes chromatogram channels into results that are appended to the caller's list. Injection
 * and StoredChannel find the method and the sample amounts, then call Channel, which chooses
 * between GPC and ordinary processing; an injection without a single given method goes to
 * ProcessInjection with its method set instead. Nothing is stored here, and after a non-zero
 * status the list may hold results of earlier channels, so the caller has to discard it.
 */
#include "ProcSteps.h"

#include "ProcCalibrations.h"
#include "ProcMethods.h"

#include <model/data/ChromDB.h>
#include <model/data/MethSet.h>
#include <model/data/ModelDb.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/acquisition/AcqStatus.h>
#include <processing/InjectionSample.h>

namespace ProcSteps {

int Channel(const ProcMethodSet& run, const Chrom2D& chrom, const ProcMeth& method,
            const SampleAmounts& sample, ProcCalibrations& calibrations, std::unique_ptr<Result>& out)
{
    // GPC is tested first and returns before calibrations is consulted, so a GPC method gets
    // neither the standard flag nor a calibration.
    if (const auto* gpc = dynamic_cast<const ProcMethGPC*>(&method))
        return run.ProcessGpc(chrom, *gpc, MethSet(), nullptr, sample, out);
    // Found once and used twice: the same flag picks the calibration and tells ProcessChannel how
    // to treat the channel, so the two cannot disagree.
    const bool standard = calibrations.Calibrates(chrom.injId);
    return run.ProcessChannel(chrom, method, sample, standard, calibrations.Of(method, chrom, standard), out);
}

int Injection(const ProcMethodSet& run, quint32 injectionId, ProcMethods& methods,
              ProcCalibrations& calibrations, std::vector<std::unique_ptr<Result>>& out)
{
    // GPC weighs the injected polymer from the vial's amounts and calibrates light scattering for its
    // solvent.
    SampleAmounts sample;
    if (const int rc = InjectionSample::Fetch(injectionId, sample))
        return rc;
    if (methods.Method() == nullptr) {
        int rc = 0;
        const MethSet* methSet = methods.MethSetFor(injectionId, rc);
        // When there is no set, rc decides the outcome: with 0 the injection counts as done and
        // adds nothing to out.
        if (methSet == nullptr)
            return rc;
        const bool standard = calibrations.Calibrates(injectionId);
        return run.ProcessInjection(injectionId, *methSet, sample, standard, calibrations.For(standard), out);
    }
    Ids channels;
    int rc = ChromDB::GetInjectionOfChroms(injectionId, channels);
    // The check at the top catches both a failed channel query and a failure of the previous
    // channel. If the second of three channels fails, the first result stays in out, the third is
    // not touched, and the failure is returned.
    for (quint32 chromId : channels) {
        if (rc != 0)
            break;
        if (ChromDB::TypeFromId(chromId) != ChromDB::k2D)
            continue;
        std::unique_ptr<ChromDB> chrom = ChromDB::FetchPoly(chromId, &rc);
        auto* channel = dynamic_cast<Chrom2D*>(chrom.get());
        if (channel == nullptr)
            return rc != 0 ? rc : ACQ_BAD_ARGUMENT;
        std::unique_ptr<Result> result;
        rc = Channel(run, *channel, *methods.Method(), sample, calibrations, result);
        if (rc == 0)
            out.push_back(std::move(result));
    }
    return rc;
}

int StoredChannel(const ProcMethodSet& run, quint32 chromId, ProcMethods& methods,
                  ProcCalibrations& calibrations, std::vector<std::unique_ptr<Result>>& out)
{
    int status = 0;
    std::unique_ptr<ChromDB> chrom = ChromDB::FetchPoly(chromId, &status);
    auto* channel = dynamic_cast<Chrom2D*>(chrom.get());
    if (channel == nullptr)
        return status != 0 ? status : ACQ_BAD_ARGUMENT;
    // The request's single method wins; only without one is the method set of the channel's
    // injection searched for a name for this channel, which is then loaded.
    const ProcMeth* method = methods.Method();
    if (method == nullptr) {
        const MethSet* methSet = methods.MethSetFor(channel->injId, status);
        if (methSet == nullptr)
            return status;
        const CString name = ProcMethodSet::ProcMethNameFor(*methSet, channel->channel);
        if (name.IsEmpty())
            return 0; // the set processes other channels
        method = methods.Named(name, status);
        if (method == nullptr)
            return status;
    }
    std::unique_ptr<Result> result;
    SampleAmounts sample;
    // A channel without an injection is still processed, with the default amounts.
    if (!ModelDb::IsNull(channel->injId))
        if (const int rc = InjectionSample::Fetch(channel->injId, sample))
            return rc;
    status = Channel(run, *channel, *method, sample, calibrations, result);
    if (status == 0)
        out.push_back(std::move(result));
    return status;
}

} // namespace ProcSteps
