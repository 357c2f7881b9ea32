/*
 * Maps a result's run-time type, the project's light-scattering option and the edition flags to a
 * layout name, and a channel's units to a column heading. Neither function keeps state. Both run
 * their tests in a fixed order in which the first match decides, and end in a fallback: the
 * default layout, or the heading used for other units.
 */
#include "PeakTableChoice.h"

#include <model/data/ChromDB.h>
#include <model/data/ResultCE.h>
#include <model/data/ResultGPCV.h>
#include <model/data/ResultLS.h>
#include <model/data/ResultMS.h>
#include <model/data/ResultPDA.h>
#include <resources/resultviews_ids.h>

namespace peaktables {

const char* ChooseName(const Result* result, const Conditions& conditions)
{
    if (result == nullptr)
        return kDefaultName;
    // The LS layouts only where the project measures light scattering.
    const bool ls = result->GetLsResult() != nullptr && conditions.lightScatteringOption;
    if (dynamic_cast<const ResultMS*>(result) != nullptr)
        return "ReviewPeakMsTableDefs";
    if (dynamic_cast<const ResultCE*>(result) != nullptr)
        return "ReviewPeakCeTableDefs";
    // In the edition, outside its auto test, a PDA result skips this branch and goes on to the
    // later tests.
    if (dynamic_cast<const ResultPDA*>(result) != nullptr &&
        (!conditions.edition || conditions.editionAutoTest))
        return ls ? "ReviewPeakPdaLsTableDefs" : "ReviewPeakPdaTableDefs";
    // dynamic_cast also accepts derived types, so a type derived from another one tested here has
    // to come before its base.
    if (dynamic_cast<const ResultGPCV*>(result) != nullptr)
        return ls ? "ReviewPeakGpcvLsTableDefs" : "ReviewPeakGpcvTableDefs";
    if (dynamic_cast<const ResultGPC*>(result) != nullptr)
        return ls ? "ReviewPeakGpcLsTableDefs" : "ReviewPeakGpcTableDefs";
    if (dynamic_cast<const ResultLS*>(result) != nullptr)
        return "ReviewPeakSubTableDefs";
    if (dynamic_cast<const ResultSub*>(result) != nullptr)
        return conditions.subOfCurrentMain ? "ReviewPeakLcSubTableDefs" : "ReviewPeakSubTableDefs";
    return ls ? "ReviewPeakLcLsTableDefs" : kDefaultName;
}

int UnitLabel(int fieldId, const ChromDB& chrom)
{
    if (fieldId != kHeightField && fieldId != kAreaField)
        return 0;
    const bool height = fieldId == kHeightField;
    // Only values the detector gave unscaled are in its own units.
    if (chrom.unitScale == 1.0) {
        // Case is ignored: height in "pa" at scale 1.0 gives IDS_PEAK_HEIGHT_PA, at scale 1000.0
        // IDS_PEAK_HEIGHT.
        if (chrom.units.CompareNoCase("pA") == 0)
            return height ? IDS_PEAK_HEIGHT_PA : IDS_PEAK_AREA_PA;
        if (chrom.units.CompareNoCase("Hz") == 0)
            return height ? IDS_PEAK_HEIGHT_HZ : IDS_PEAK_AREA_HZ;
    }
    return height ? IDS_PEAK_HEIGHT : IDS_PEAK_AREA;
}

} // namespace peaktables
