// The derived channels a method set keeps for its 3D data, added and removed from the review.
#include <algorithm>
#include <model/data/Chrom3DMS.h>
#include <model/data/MethSet.h>

// The answered pointer refers to an object the set owns, so the caller must not delete it.
Chan2DDerived* MethSet::UpdateDerivedChans(const Chan2DDerived& channel, bool addLine, const CString* oldName)
{
    Chan2DDerived* own = derivedChannels.Find(oldName != nullptr ? *oldName : channel.name);
    if (own == nullptr) {
        derivedChannels.push_back(ClonePtr<Chan2DDerived>(std::make_unique<Chan2DDerived>(channel)));
        own = derivedChannels.back().get();
    } else {
        // Lines follow the rename and keep their processing method: with "A" renamed to "B", the
        // line of "A" becomes the line of "B". This comes before the assignment below, which would
        // change `*oldName` too if the caller passed the address of the channel's own name.
        if (oldName != nullptr && *oldName != channel.name) {
            for (std::vector<MethSetLine>* list : {&lines, &secondLines})
                for (MethSetLine& line : *list)
                    if (line.channel == *oldName)
                        line.channel = channel.name;
        }
        *own = channel;
    }
    // Checked after the rename, so a line that has just taken the new name counts and no second
    // one is added.
    const auto hasLine = [&](const std::vector<MethSetLine>& list) {
        return std::any_of(list.begin(), list.end(),
                           [&](const MethSetLine& line) { return line.channel == channel.name; });
    };
    if (addLine && !hasLine(lines) && !hasLine(secondLines))
        lines.push_back(MethSetLine{channel.name, defaultProcMethName});
    return own;
}

bool MethSet::DeleteDerivedChan(const CString& name)
{
    const auto named = [&](const ClonePtr<Chan2DDerived>& c) { return c && c->name == name; };
    // When nothing was erased the lines stay untouched, even if one carries this name.
    if (std::erase_if(derivedChannels, named) == 0)
        return false;
    for (std::vector<MethSetLine>* list : {&lines, &secondLines})
        std::erase_if(*list, [&](const MethSetLine& line) { return line.channel == name; });
    return true;
}

std::unique_ptr<Chan2DDerived> MethSet::MakeMaxPlotDerivedChannel() const
{
    auto channel = std::make_unique<Chan2DDerived>();
    channel->sourceType = Chan2DDerived::kPdaSource;
    channel->kind = Chan2DDerived::kSingle;
    channel->value = 0.0; // every wavelength's maximum
    channel->CreateUniqueChannelName(derivedChannels);
    return channel;
}

std::unique_ptr<Chan2DDerived> MethSet::MakeTicPlotDerivedChannel(const Chrom3DMS& data,
                                                                  const CString& source) const
{
    auto channel = std::make_unique<Chan2DDerived>(data.TotalIonDefinition(CString()));
    channel->sourceType = Chan2DDerived::kMsSource;
    channel->kind = Chan2DDerived::kWholeRange;
    channel->firstChannel = source;
    // The total ion definition gives a centre and a full width, turned here into a start and an
    // end. A value of 500 with width 800 becomes 100 to 900. The end must be computed first,
    // because the next step overwrites the centre.
    const double half = channel->width / 2.0;
    channel->rangeEnd = channel->value + half;
    channel->value -= half;
    channel->width = 0.0;
    channel->name = source.IsEmpty() ? CString("MS TIC") : source + " TIC";
    channel->CreateUniqueChannelName(derivedChannels);
    return channel;
}
