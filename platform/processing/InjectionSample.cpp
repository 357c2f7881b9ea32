#include <model/data/InjectionDB.h>
#include <model/data/ModelDb.h>
#include <model/data/VialAmounts.h>
#include <model/data/VialDB.h>
#include <processing/InjectionSample.h>

int InjectionSample::AmountsOf(const VialDB& vial, quint32 injectionId, SampleAmounts& out)
{
    out.solvent = vial.solvent;
    // A vial without a sample (the null record of an injection made without one) is not diluted.
    out.dilution = vial.dilution > 0.0 ? vial.dilution : 1.0;
    int status = VialAmounts::Fetch(vial.id, out.concentrations);
    if (status == 0)
        status = VialAmounts::FetchMolarMasses(vial.id, out.molarMasses);
    if (ModelDb::IsNull(injectionId))
        return status;
    int number = 0;
    double volume = 0.0;
    const int read = InjectionDB::GetInjNumVol(injectionId, number, volume);
    if (read == 0 && volume > 0.0)
        out.injectionVolume = volume;
    return status != 0 ? status : read;
}

int InjectionSample::Fetch(quint32 injectionId, SampleAmounts& out)
{
    // An injection made without a vial has no amounts: its channels are processed all the same.
    const quint32 vialId = InjectionDB::GetVialId(injectionId);
    VialDB vial;
    if (!ModelDb::IsNull(vialId))
        if (const int status = vial.Fetch(vialId))
            return status;
    return AmountsOf(vial, injectionId, out);
}
