// Quantitation after the user named a peak by hand: the naming stands in for the retention windows for
// that peak and that component only.
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethParams.h>
#include <processing/Proc.h>
#include <processing/ProcStatus.h>
#include <vector>

int Proc::ManualQuant(const CString& component, Result& result, const ProcMeth& method, int peakIndex,
                      const SampleAmounts& sample, Calib& calib, bool standard)
{
    ProcMethParams params;
    if (dynamic_cast<const ProcMethGPC*>(&method) != nullptr || ProcMethParams::Decode(method, params) != 0)
        return PROC_BAD_METHOD;
    Naming naming;
    for (std::size_t c = 0; c < params.components.size() && naming.component < 0; ++c)
        if (params.components[c].name == component)
            naming.component = int(c);
    if (naming.component < 0)
        return PROC_BAD_METHOD;
    if (peakIndex < 0 || std::size_t(peakIndex) >= result.peaks.size())
        return result.peaks.empty() ? PROC_NOT_INTEGRATED : PROC_NO_NAMED_PEAK;
    naming.peak = peakIndex;
    // The engine's quantitation leaves the result as it was on failure; so do the names.
    std::vector<CString> names;
    for (Peak& p : result.peaks) {
        names.push_back(p.name);
        if (p.name == component)
            p.name.Empty();
    }
    result.peaks[std::size_t(peakIndex)].name = component;
    const int s = standard ? quantStd(result, method, sample, calib, &naming)
                           : quantUnk(result, method, sample, calib, &naming);
    if (s != 0)
        for (std::size_t i = 0; i < names.size(); ++i)
            result.peaks[i].name = names[i];
    else
        Component::GiveCriteria(result.peaks, params.components);
    return s;
}
