/*
 * Loads an injection's stored 2D channels and pairs them with the method set's definitions for the
 * GPC calculation. Gather fills m_chroms first and then looks up concentration, viscometer and
 * light scattering in it. The chromatogram pointers in inputs are borrowed from m_chroms, so they
 * hold only until the next Gather or the end of this object.
 */
#include "GpcInjectionInputs.h"

#include "ProcStatus.h"

const Chrom2D* GpcInjectionInputs::channel(const CString& name) const
{
    const auto found = m_chroms.find(name);
    return found != m_chroms.end() ? found->second.get() : nullptr;
}

int GpcInjectionInputs::Gather(quint32 injectionId, const MethSet& methSet, const GpcChannelSet& channelSet,
                               const LSCalibChannels& angles)
{
    m_chroms.clear();
    inputs = ProcGpc::Inputs{};
    Ids ids;
    if (const int rc = ChromDB::GetInjectionOfChroms(injectionId, ids))
        return rc;
    for (quint32 id : ids) {
        int status = 0;
        std::unique_ptr<ChromDB> fetched = ChromDB::FetchPoly(id, &status);
        if (!fetched)
            return status;
        // Derived and non-2D chromatograms are dropped here. Ownership moves to the typed pointer,
        // and a later row of the same channel replaces the earlier one.
        if (auto* chrom = dynamic_cast<Chrom2D*>(fetched.get()); chrom != nullptr && chrom->derived == 0) {
            fetched.release();
            m_chroms[chrom->channel].reset(chrom);
        }
    }
    inputs.concentration = channel(channelSet.concentrationChannel);
    if (inputs.concentration == nullptr)
        return PROC_NO_DATA;
    if (channelSet.HasViscometry()) {
        // The set names a derived channel; its definition leads to the stored one.
        const Chan2DDerived* definition = methSet.derivedChannels.Find(channelSet.viscometerChannel);
        if (definition == nullptr || channel(definition->firstChannel) == nullptr)
            return PROC_NO_DATA;
        inputs.viscometer = {definition, channel(definition->firstChannel),
                             definition->secondChannel.IsEmpty() ? nullptr : channel(definition->secondChannel)};
    }
    for (const LSChannelSetLine& line : channelSet.lightScatteringLines) {
        const Chan2DDerived* definition = methSet.derivedChannels.Find(line.channel);
        const Chrom2D* chrom = definition != nullptr ? channel(definition->firstChannel) : nullptr;
        if (chrom == nullptr)
            return PROC_NO_DATA;
        // Copies are trimmed so that trailing blanks do not matter: "LS1 " matches "LS1". Without
        // a valid angle the line adds nothing, and that is no error.
        CString source = definition->firstChannel;
        source.TrimRight();
        for (const LSCalibChannel& angle : angles) {
            CString name = angle.name;
            name.TrimRight();
            if (name == source && angle.IsValidGeoAngle())
                inputs.lightScattering.push_back({definition, chrom, angle.angle});
        }
    }
    return 0;
}
