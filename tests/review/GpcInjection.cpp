/*
 * Stores a synthetic GPC injection in the database, with signals computed from the header's
 * standard and elution. The instrument method comes first, because its id goes into each
 * chromatogram; then follow the vial, its amount, the injection and one chromatogram per channel,
 * each using ids that the earlier stores gave. The first store that fails ends the injection with
 * its code, and nothing here undoes the ones before it.
 */
#include "GpcInjection.h"

#include <model/data/Chrom2D.h>
#include <model/data/InjectionDB.h>
#include <model/data/InstMeth.h>
#include <model/data/InstSetupGPCV.h>
#include <model/data/InstSetupLS.h>
#include <model/data/VialAmounts.h>
#include <model/data/VialDB.h>

namespace gpcdata {

namespace {

double signalOf(const char* channel, double minutes)
{
    const double c = kElution.concentration(kStandard, kInjectedG, minutes);
    const CString name(channel);
    if (name == "RI")
        return kStandard.dndc * c;
    if (name == "LS1")
        return kElution.rayleighRatio(kStandard, c, minutes, kLsAngle, kOptics);
    // Channels other than RI and LS1, such as DP, IP and LS2, get a flat signal without a peak.
    return 1.0;
}

} // namespace

int StoreInstMeth(bool withLightScattering, quint32& id)
{
    InstMeth method;
    method.SetName("GPC inst");
    InstSetupGPCV visco;
    visco.concentrationChannel = "RI";
    visco.firstChannel = "DP";
    visco.secondChannel = "IP";
    visco.timeOffset = 0.05;
    visco.firstFactor = 2.0;
    visco.secondFactor = 0.5;
    method.setups.push_back(visco.ToSetup());
    if (withLightScattering) {
        InstSetupLS ls;
        ls.detectorName = "MALS";
        ls.concentrationChannel = "RI";
        ls.timeOffset = 0.02;
        ls.calibChannels = {{"LS1", kLsAngle}, {"LS2", 0.0}};
        method.setups.push_back(ls.ToSetup());
    }
    const int rc = method.Store("admin");
    id = method.GetId();
    return rc;
}

int StoreInjection(quint32 sampleSetId, quint32 instMethId, std::initializer_list<const char*> channels,
                   double startMin)
{
    VialDB vial;
    vial.sampleSetId = sampleSetId;
    vial.sampleType = 3;
    vial.solvent = "THF";
    if (const int rc = vial.Store())
        return rc;
    if (const int rc = VialAmounts::Store(vial.id, {{"PS", kConcentrationMgMl}}))
        return rc;
    InjectionDB injection;
    injection.volume = kVolumeUl;
    injection.sampleSetId = sampleSetId;
    injection.vialId = vial.id;
    injection.systemName = "GPC1";
    if (const int rc = injection.Store())
        return rc;
    for (const char* name : channels) {
        Chrom2D chrom;
        chrom.injId = injection.id;
        chrom.sampleSetId = sampleSetId;
        chrom.instMethId = instMethId;
        chrom.channel = name;
        chrom.startTime = startMin;
        chrom.sampleInterval = 0.01;
        // A thousand points 0.01 min apart: a start at 10.0 gives 10.00 to 19.99 min, the last
        // point lying one interval short of the full ten minutes.
        for (int i = 0; i < 1000; ++i)
            chrom.values.push_back(signalOf(name, chrom.startTime + i * chrom.sampleInterval));
        if (const int rc = chrom.Store())
            return rc;
    }
    return 0;
}

} // namespace gpcdata
