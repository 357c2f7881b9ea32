// Which of the review's twelve peak table layouts shows a result's peaks, and the headings of the area
// and height columns for the channel's units.
#pragma once

#include <array>

class ChromDB;
class Result;

namespace peaktables {

// The twelve layouts, by the names the review keeps them under.
inline constexpr std::array<const char*, 12> kNames = {
    "ReviewPeakMsTableDefs",    "ReviewPeakCeTableDefs",     "ReviewPeakPdaLsTableDefs",
    "ReviewPeakPdaTableDefs",   "ReviewPeakGpcvLsTableDefs", "ReviewPeakGpcvTableDefs",
    "ReviewPeakGpcLsTableDefs", "ReviewPeakGpcTableDefs",    "ReviewPeakSubTableDefs",
    "ReviewPeakLcSubTableDefs", "ReviewPeakLcLsTableDefs",   "ReviewPeakLcTableDefs",
};
inline constexpr const char* kDefaultName = "ReviewPeakLcTableDefs";

struct Conditions
{
    bool lightScatteringOption = false; // project option 11
    bool edition = false;
    bool editionAutoTest = false;
    bool subOfCurrentMain = false; // the result is a sub-result of the current entry's main result
};

// The layout for the result's peaks; the default without a result.
const char* ChooseName(const Result* result, const Conditions& conditions);

inline constexpr int kHeightField = 30632;
inline constexpr int kAreaField = 30631;
// The heading string of the area or height column for the channel; 0 for any other field.
int UnitLabel(int fieldId, const ChromDB& chrom);

} // namespace peaktables
