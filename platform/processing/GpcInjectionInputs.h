// The stored channels of one injection that a GPC channel set reads, fetched once and paired with the
// method set's definitions of them, as ProcGpc takes them. The peak window, the injected mass and the flow
// are the caller's.
#pragma once

#include <map>
#include <memory>
#include <model/data/InstSetupLS.h>
#include <model/data/MethSet.h>
#include <processing/ProcGpc.h>

class GpcInjectionInputs
{
public:
    // Reads the channels of the injection the set needs. Light-scattering channels take their angles from
    // the detector's calibration channels (by the name of the acquired channel); a channel whose angle is
    // not valid cannot be used for light scattering and is left out. 0, PROC_NO_DATA when the
    // concentration channel or a needed channel was not acquired, or the read's own status.
    int Gather(quint32 injectionId, const MethSet& methSet, const GpcChannelSet& channelSet,
               const LSCalibChannels& angles);

    ProcGpc::Inputs inputs;

private:
    const Chrom2D* channel(const CString& name) const;

    std::map<CString, std::unique_ptr<Chrom2D>> m_chroms;
};
