// A method whose components are measured on several channels of an injection: the main result's family
// gets one sub-result for each other channel, so that every channel is integrated with its own components.
#include <algorithm>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethParams.h>
#include <model/data/ResultSub.h>
#include <processing/ProcMethodSet.h>

namespace {

// The channels other than `own` that components are measured on, in the order the components name them.
std::vector<CString> componentChannelsBesides(const ProcMethParams& params, const CString& own)
{
    std::vector<CString> channels;
    for (const Component& c : params.components)
        if (!c.channel.IsEmpty() && c.channel != own &&
            std::find(channels.begin(), channels.end(), c.channel) == channels.end())
            channels.push_back(c.channel);
    return channels;
}

// The injection's stored 2D channels of those names, fetched with their data; a name not stored is left out.
std::vector<std::unique_ptr<Chrom2D>> storedChannels(quint32 injectionId, const std::vector<CString>& names)
{
    std::vector<std::unique_ptr<Chrom2D>> found;
    Ids ids;
    if (ChromDB::GetInjectionOfChroms(injectionId, ids) != 0)
        return found;
    for (const CString& name : names)
        for (quint32 id : ids) {
            if (ChromDB::TypeFromId(id) != ChromDB::k2D)
                continue;
            std::unique_ptr<ChromDB> chrom = ChromDB::FetchPoly(id);
            if (chrom == nullptr || !chrom->IsKindOf(RUNTIME_CLASS(Chrom2D)) || chrom->channel != name)
                continue;
            found.emplace_back(static_cast<Chrom2D*>(chrom.release()));
            break;
        }
    return found;
}

} // namespace

std::unique_ptr<Result> ProcMethodSet::FixResultForComponentChannels(Result* result, Chrom2D* chrom,
                                                                     ProcMethLC* method, Chroms& subChroms,
                                                                     Chroms&, Chroms&, Chroms*, MethSet*,
                                                                     ProcMethodSet*, bool, bool, bool)
{
    if (result == nullptr || chrom == nullptr || method == nullptr)
        return nullptr;
    ProcMethParams params;
    if (ProcMethParams::Decode(*method, params) != 0)
        return nullptr;
    // A family in place keeps its members: their entries show them, and the review drops sub-results
    // only through its own entries.
    if (!result->subResults.empty())
        return nullptr;
    std::vector<std::unique_ptr<Chrom2D>> channels =
        storedChannels(chrom->injId, componentChannelsBesides(params, chrom->channel));
    if (channels.empty())
        return nullptr;

    std::unique_ptr<Result> main = Result::MakeOfClass(result->ClassCode());
    if (main == nullptr)
        main = Result::Make(result->resultType);
    // Stored, the new family replaces the stored result rather than standing beside it.
    main->previousId = ModelDb::IsNull(result->id) ? result->previousId : result->id;
    main->resultType = result->resultType;
    main->kind = result->kind;
    main->vialId = result->vialId;
    main->injVolume = result->injVolume;
    main->procMethId = result->procMethId;
    main->procMethName = result->procMethName;
    main->derivedChannel = result->derivedChannel;
    AssignSampleInfo(chrom, main.get(), nullptr);
    main->RegisterChrom2D(chrom);
    int pos = 0;
    for (std::unique_ptr<Chrom2D>& channel : channels) {
        auto sub = std::make_unique<ResultSub>();
        sub->resultType = main->resultType;
        sub->kind = main->kind;
        sub->vialId = main->vialId;
        sub->injVolume = main->injVolume;
        sub->procMethId = main->procMethId;
        sub->procMethName = main->procMethName;
        sub->familyRole = Result::kSubResultRole;
        sub->familyPos = pos++;
        AssignSampleInfo(channel.get(), sub.get(), nullptr);
        sub->RegisterChrom2D(channel.get());
        subChroms.push_back(channel.release());
        main->subResults.Add(sub.release());
    }
    return main;
}
