/*
 * Flattens the pumps of a status into one flow list and one pressure list. The rows are copies, so
 * converting the pressures leaves the status itself in psi and Build can run on it again.
 */
#include "FlowRows.h"

#include <resources/acquisition_ids.h>

namespace FlowRows {

double PressureFactor(int unit)
{
    switch (unit) {
    case 1:
        return 0.06895;
    case 2:
        return 6.895;
    default:
        return 1.0;
    }
}

kw::res::StringId PressureCaptionId(int unit)
{
    switch (unit) {
    case 1:
        return IDS_PANEL_PRESSURE_BAR;
    case 2:
        return IDS_PANEL_PRESSURE_KPA;
    default:
        return IDS_PANEL_PRESSURE_PSI;
    }
}

Lists Build(const Flow& flow, int pressureUnit)
{
    Lists lists;
    for (const OneFlow& pump : flow) {
        for (const NamedValue& fixed : pump.fixedFlows)
            if (fixed.IsSet())
                lists.flows.push_back(fixed);
        lists.flows.insert(lists.flows.end(), pump.flows.begin(), pump.flows.end());

        lists.pressures.insert(lists.pressures.end(), pump.pressures.begin(), pump.pressures.end());
        for (const NamedValue* fixed : {&pump.fixedPressure, &pump.secondPressure})
            if (fixed->IsSet())
                lists.pressures.push_back(*fixed);
    }
    const double factor = PressureFactor(pressureUnit);
    // Unset rows are skipped because scaling would turn the unset mark into an ordinary number.
    // 2000 psi becomes 137.9 in bar and 13790 in kPa.
    for (NamedValue& row : lists.pressures)
        if (row.IsSet())
            row.value *= factor;
    return lists;
}

} // namespace FlowRows
