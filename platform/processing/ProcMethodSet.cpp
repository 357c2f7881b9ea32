/*
 * Runs an injection's stored channels through the processing methods that a method set's lines
 * name. Once Initialize has recorded the user, ProcessInjection walks the chromatogram ids, looks
 * up a method name for each 2D channel, gets the method through cachedMethod and passes both to
 * ProcessChannel or ProcessGpc; 3D data goes to ProcessChrom3D instead. Finished results are
 * appended in the order of the ids. A channel that fails is noted and passed over, so the caller
 * can receive results and a non-zero status together.
 */
#include <map>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3D.h>
#include <model/data/ModelStatus.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/VialDB.h>
#include <processing/ChromCache.h>
#include <processing/Proc.h>
#include <processing/ProcMethodSet.h>
#include <processing/ProcStatus.h>

bool ProcMethodSet::DoProc(const MethSet& methSet)
{
    for (const auto* lines : {&methSet.lines, &methSet.secondLines})
        for (const MethSetLine& line : *lines)
            if (!line.procMethName.IsEmpty())
                return true;
    return false;
}

bool ProcMethodSet::Do3D(const MethSet& methSet, const ChromDB& chrom)
{
    if (chrom.dataType != ChromDB::kPDA && chrom.dataType != ChromDB::kMS)
        return false;
    if (!ProcMethNameFor(methSet, chrom.channel).IsEmpty())
        return true;
    // Data without a line of its own still counts when a derived channel taken from it has a
    // method.
    for (const auto& derived : methSet.derivedChannels)
        if (derived->firstChannel == chrom.channel && !ProcMethNameFor(methSet, derived->name).IsEmpty())
            return true;
    return false;
}

// The first line for the channel decides, with `lines` searched before `secondLines`. If that
// line's method name is empty the answer is empty, even when a later line names a method for the
// same channel.
CString ProcMethodSet::ProcMethNameFor(const MethSet& methSet, const CString& channel)
{
    for (const auto* lines : {&methSet.lines, &methSet.secondLines})
        for (const MethSetLine& line : *lines)
            if (line.channel == channel)
                return line.procMethName;
    return CString();
}

// The caller doesn't own the returned method: it belongs to the method source or to `methods`, so
// the map must outlive its use.
ProcMeth* ProcMethodSet::cachedMethod(std::map<std::string, std::unique_ptr<Method>>& methods,
                                      const CString& name, int& status) const
{
    status = 0;
    if (m_methodSource)
        if (ProcMeth* method = m_methodSource(name))
            return method;
    // The entry is made before the fetch and stays null if the fetch fails. A second channel with
    // the same name then gets MODEL_NOT_FOUND without another fetch, while ProcessInjection still
    // answers with the first channel's status.
    auto [it, added] = methods.try_emplace(name.str());
    if (added)
        it->second = Method::FetchPoly(name, Method::kProcessingMethod, &status);
    auto* method = dynamic_cast<ProcMeth*>(it->second.get());
    if (method == nullptr && status == 0)
        status = MODEL_NOT_FOUND;
    return method;
}

int ProcMethodSet::Initialize(const CString& userName, const CString& computerName)
{
    if (userName.IsEmpty())
        return METHOD_NO_USER;
    m_user = userName;
    m_computer = computerName;
    m_initialized = true;
    return 0;
}

void ProcMethodSet::AssignSampleInfo(const Chrom2D& chrom, Result& result, const SampleAmounts& sample)
{
    result.chromId = chrom.id;
    result.injId = chrom.injId;
    result.sampleSetId = chrom.sampleSetId;
    result.channel = chrom.channel;
    result.injVolume = sample.injectionVolume;
}

void ProcMethodSet::AssignSampleInfo(ChromDB* chrom, Result* result, VialDB* vial)
{
    if (chrom == nullptr || result == nullptr)
        return;
    result->chromId = chrom->id;
    result->injId = chrom->injId;
    result->sampleSetId = chrom->sampleSetId;
    result->channel = chrom->channel;
    // Without a vial the result keeps the vial id it had.
    if (vial != nullptr)
        result->vialId = vial->id;
}

int ProcMethodSet::ProcessChannel(const Chrom2D& chrom, const ProcMeth& method, const SampleAmounts& sample,
                                  bool standard, Calib* calib, std::unique_ptr<Result>& out) const
{
    out.reset();
    if (!m_initialized)
        return METHOD_NO_USER;
    auto result = Result::Make(1);
    AssignSampleInfo(chrom, *result, sample);
    result->processedBy = m_user;
    result->computer = m_computer;
    if (int s = Proc::Integrate(chrom, *result, method))
        return s;
    // A result without peaks skips quantitation and is still handed out as a success, so an empty
    // chromatogram doesn't fail the channel.
    if (!m_onlyIntegrate && calib && !result->peaks.empty()) {
        const int s = standard ? Proc::QuantStd(*result, method, sample, *calib)
                               : Proc::QuantUnk(*result, method, sample, *calib);
        if (s)
            return s;
    }
    out = std::move(result);
    return 0;
}

int ProcMethodSet::ProcessInjection(quint32 injectionId, const MethSet& methSet, const SampleAmounts& sample,
                                    bool standard, const CalibFor& calibFor,
                                    std::vector<std::unique_ptr<Result>>& out, const ChromCache* chroms,
                                    std::vector<std::unique_ptr<Chrom2DDerived>>* channels) const
{
    if (!m_initialized)
        return METHOD_NO_USER;
    Ids chromIds;
    if (int s = ChromDB::GetInjectionOfChroms(injectionId, chromIds))
        return s;
    int first = 0;
    // Keeps the first failure only: statuses 0, 5, 0, 7 give 5.
    const auto note = [&first](int s) {
        if (first == 0)
            first = s;
    };
    // Channels of one injection often share a method: fetch each once per run.
    std::map<std::string, std::unique_ptr<Method>> methods;
    const std::vector<const GpcChannelSet*> gpcSets = gpcPlusSets(methSet);
    for (quint32 chromId : chromIds) {
        const int type = ChromDB::TypeFromId(chromId);
        if ((type == ChromDB::kPDA || type == ChromDB::kMS) && chroms != nullptr && channels != nullptr) {
            if (auto* data = dynamic_cast<Chrom3D*>(chroms->Find(chromId)))
                note(ProcessChrom3D(*data, methSet, sample, standard, calibFor, out, *channels));
            continue;
        }
        if (type != ChromDB::k2D)
            continue;
        int s = 0;
        std::unique_ptr<ChromDB> fetched = ChromDB::FetchPoly(chromId, &s);
        // `fetched` keeps ownership and `chrom` only borrows from it until the end of this pass.
        auto* chrom = dynamic_cast<Chrom2D*>(fetched.get());
        if (!chrom) {
            note(s ? s : MODEL_WRONG_KIND);
            continue;
        }
        // A concentration channel of a GPC channel set is processed with the set's detectors and method.
        const GpcChannelSet* channelSet = nullptr;
        // The first matching set wins, and the method is then looked up under the set's name, so a
        // line for the channel itself is not consulted.
        for (const GpcChannelSet* set : gpcSets)
            if (set->concentrationChannel == chrom->channel) {
                channelSet = set;
                break;
            }
        const CString name = ProcMethNameFor(methSet, channelSet ? channelSet->name : chrom->channel);
        if (name.IsEmpty())
            continue;
        ProcMeth* method = cachedMethod(methods, name, s);
        if (!method) {
            note(s);
            continue;
        }
        std::unique_ptr<Result> result;
        // The GPC branch takes neither `standard` nor a calibration from `calibFor`. On the other
        // branch light scattering comes last, because it needs the peaks that ProcessChannel
        // integrated.
        if (const auto* gpc = dynamic_cast<const ProcMethGPC*>(method))
            s = ProcessGpc(*chrom, *gpc, methSet, channelSet, sample, result);
        else {
            s = ProcessChannel(*chrom, *method, sample, standard,
                               calibFor ? calibFor(*method, *chrom) : nullptr, result);
            if (s == 0 && channelSet != nullptr && channelSet->HasLightScattering())
                s = AddLightScattering(*chrom, methSet, *channelSet, sample, *result);
        }
        if (s) {
            note(s);
            continue;
        }
        out.push_back(std::move(result));
    }
    return first;
}
