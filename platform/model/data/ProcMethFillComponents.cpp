#include <model/data/Peak.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <model/data/Result.h>
#include <model/data/UnusedPeakName.h>

namespace {

// A component's name is stored with its calibration curve, whose name column holds 30 characters.
constexpr int kComponentNameChars = 30;
// A peak found within 5 % of the retention time it was taken from counts as the component.
constexpr double kFilledWindowPercent = 5.0;

bool madeFrom(const Peak& peak, const Components& components)
{
    for (const Component& component : components)
        if (component.retentionTime == peak.retentionTime)
            return true;
    return false;
}

} // namespace

int ProcMeth::FillComponentsFromPeaks(const Result& result, const CString& namePrefix, bool withChannel)
{
    ProcMethParams params;
    if (ProcMethParams::Decode(*this, params) != 0)
        return -1;
    int number = int(params.components.size());
    int added = 0;
    for (const Peak& peak : result.peaks) {
        CString name = peak.name;
        // A peak a component was already made from stays unnamed until the result is processed again.
        if (name.IsEmpty() && madeFrom(peak, params.components))
            continue;
        if (name.IsEmpty())
            name = UnusedPeakName(namePrefix, number, withChannel ? result.channel : CString(), kComponentNameChars,
                                  params.components, result.peaks);
        bool known = false;
        for (const Component& component : params.components)
            known = known || component.name.CompareNoCase(name) == 0;
        if (known)
            continue;
        Component component;
        component.name = name;
        component.retentionTime = peak.retentionTime;
        component.windowPercent = kFilledWindowPercent;
        params.components.push_back(std::move(component));
        ++added;
    }
    if (added == 0)
        return -1;
    params.Encode(*this);
    return added;
}
