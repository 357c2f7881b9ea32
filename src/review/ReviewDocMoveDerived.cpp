// A chromatogram marker moved its channel's wavelength or mass: the channel follows, in every entry that
// shows it, and keeps a name that says what it computes.
#include "ChromCurve.h"
#include "RenameChannelInfo.h"
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <model/data/Chan2DDeriveds.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3D.h>
#include <model/data/MethSet.h>
#include <views/GrChrom.h>

namespace {

// The name the channel would get for what it computes now, before any " (2)" that tells it apart.
CString generatedName(const Chan2DDerived& channel)
{
    Chan2DDerived copy = channel;
    copy.name.Empty();
    copy.CreateUniqueChannelName(Chan2DDeriveds());
    return copy.name;
}

// Whether the user named the channel: a name of ours is the generated one, or it with a " (n)".
bool hasGeneratedName(const Chan2DDerived& channel)
{
    const CString generated = generatedName(channel);
    return channel.name == generated || channel.name.Left(generated.GetLength() + 2) == generated + " (";
}

} // namespace

bool ReviewDoc::MoveDerivedChannel(Chan2DDerived* channel, double value)
{
    if (channel == nullptr || m_bBusy != 0)
        return false;
    std::vector<RvData*> showing;
    Chrom3D* data = nullptr;
    for (int i = 0; i < m_entries.GetSize(); ++i)
        if (RvData* entry = m_entries[i]; entry->m_pDerivedChan == channel) {
            showing.push_back(entry);
            if (auto* trace = dynamic_cast<Chrom2DDerived*>(entry->m_pChromDB); trace && trace->GetChromL3D())
                data = trace->GetChromL3D();
        }
    if (data == nullptr)
        data = CurrentData3D();
    if (data == nullptr || value < data->wavelengthStart || value > data->AxisLast())
        return false;
    if (value == channel->value)
        return true;
    EmptyUndoRedo();
    RenameChannelInfo rename;
    rename.oldName = channel->name;
    rename.channel = channel;
    const bool renames = hasGeneratedName(*channel);
    channel->value = value;
    if (renames) {
        channel->name.Empty();
        Chan2DDeriveds others;
        if (m_pMethSet)
            for (const auto& other : m_pMethSet->derivedChannels)
                if (other.get() != channel)
                    others.push_back(other);
        channel->CreateUniqueChannelName(others);
        if (channel->generatedDescription)
            channel->MakeDescription();
    }
    for (RvData* entry : showing) {
        auto* trace = dynamic_cast<Chrom2DDerived*>(entry->m_pChromDB);
        if (trace == nullptr || trace->ReCompute(channel) != 0)
            continue;
        const auto points = ChromCurve(*trace);
        for (GrChrom* graphic : {entry->m_pGraphic, entry->m_pGraphic2})
            if (graphic != nullptr)
                graphic->Init(points);
    }
    UpdateAllViews(nullptr, reviewhint::kDerivedChannelMoved, channel);
    for (RvData* entry : showing)
        UpdateAllViews(nullptr, reviewhint::kEntryChanged, entry);
    rename.newName = channel->name;
    UpdateAllViews(nullptr, reviewhint::kDerivedChannelRenamed, &rename);
    return true;
}
