// 3D data processed with a method set: the set's derived channels of the data, each computed from the
// data by the model and integrated, calibrated or quantitated as a stored channel is; on MS data each
// result is an MS result whose peaks also get their masses as sub-results, on PDA data each result is a
// PDA result with its peaks' spectral purity. Either kind's peaks get the library hits the method asks for.
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3D.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/ResultMS.h>
#include <model/data/ResultPDA.h>
#include <processing/Proc.h>
#include <processing/ProcMethodSet.h>
#include <processing/ProcStatus.h>

namespace {

// A channel's result as a PDA result, with its peaks' purity measured on the data.
std::unique_ptr<Result> pdaResultOf(const Result& plain, const Chrom3D& data)
{
    auto pda = std::make_unique<ResultPDA>();
    static_cast<Result&>(*pda) = plain;
    pda->resultType = Result::kPdaResultType;
    Proc::CalcPdaPurity(*pda, data);
    return pda;
}

std::unique_ptr<Result> msResultOf(const Result& plain)
{
    auto ms = std::make_unique<ResultMS>();
    static_cast<Result&>(*ms) = plain;
    ms->resultType = ResultMS::kMsResultType;
    return ms;
}

} // namespace

int ProcMethodSet::ProcessChrom3D(Chrom3D& chrom, const MethSet& methSet, const SampleAmounts& sample,
                                  bool standard, const CalibFor& calibFor,
                                  std::vector<std::unique_ptr<Result>>& out,
                                  std::vector<std::unique_ptr<Chrom2DDerived>>& channels) const
{
    if (!m_initialized)
        return METHOD_NO_USER;
    int first = 0;
    const auto note = [&first](int s) {
        if (first == 0)
            first = s;
    };
    std::map<std::string, std::unique_ptr<Method>> methods;
    for (const auto& definition : methSet.derivedChannels) {
        if (definition->firstChannel != chrom.channel)
            continue;
        const CString name = ProcMethNameFor(methSet, definition->name);
        if (name.IsEmpty())
            continue;
        int s = 0;
        ProcMeth* method = cachedMethod(methods, name, s);
        if (method == nullptr) {
            note(s);
            continue;
        }
        auto channel = std::make_unique<Chrom2DDerived>();
        channel->SetChromL3D(&chrom);
        if (s = channel->ReCompute(definition.get()); s != 0) {
            note(s);
            continue;
        }
        std::unique_ptr<Result> result;
        s = ProcessChannel(*channel, *method, sample, standard,
                           calibFor ? calibFor(*method, *channel) : nullptr, result);
        if (s != 0) {
            note(s);
            continue;
        }
        if (chrom.dataType == ChromDB::kPDA)
            result = pdaResultOf(*result, chrom);
        else if (chrom.dataType == ChromDB::kMS)
            result = msResultOf(*result);
        // Hits are a finding beside the integration: a library that cannot be read leaves the peaks without.
        Proc::RefreshPdaMatches(*result, method, channel.get(), &chrom);
        Proc::RefreshMsMatches(*result, method, channel.get(), &chrom);
        result->derivedChannel = ClonePtr<Chan2DDerived>(std::make_unique<Chan2DDerived>(*definition));
        result->RegisterChrom2D(channel.get());
        channels.push_back(std::move(channel));
        if (auto* ms = dynamic_cast<Chrom3DMS*>(&chrom))
            note(Proc::CalcMSspectraAndMasses(*result, *ms, *method, channels));
        out.push_back(std::move(result));
    }
    return first;
}
