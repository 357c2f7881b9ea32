/*
 * Decides which functions a sample-set line may have, which of them need no method set, and which
 * volumes a GC syringe can inject. The volume functions build on each other: the line's plate
 * position picks a tower, the tower's syringe gives a step of one tenth, and the list and the
 * check are made from that step. A step of zero means that no volume rule applies.
 */
#include "SampleSetLineRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <model/data/PlatePosition.h>

namespace SampleSetLineRules {

const std::vector<int>& Functions()
{
    static const std::vector<int> functions = {SampleSetLine::kInjectSamples,
                                               SampleSetLine::kInjectStandards,
                                               kEquilibrate,
                                               kBlank,
                                               SampleSetLine::kNameList,
                                               SampleSetLine::kInjectorPurge,
                                               SampleSetLine::kDetectorPurge,
                                               kStopFlow,
                                               kWait,
                                               kDissolutionStart,
                                               kDissolutionSample,
                                               kDissolutionTarget,
                                               kDissolutionWash,
                                               kDissolutionStop};
    return functions;
}

// The range test relies on the dissolution functions being numbered without strangers between
// start and stop. The target lies in that range and is left out here, whereas IsMethodSetExempt
// includes it.
bool IsDissolutionLine(const SampleSetLine& line)
{
    return line.function >= kDissolutionStart && line.function <= kDissolutionStop &&
           line.function != kDissolutionTarget;
}

bool IsDissolutionTarget(const SampleSetLine& line)
{
    return line.function == kDissolutionTarget;
}

bool IsMethodSetExempt(int function)
{
    return function == kStopFlow || function == kWait ||
           (function >= kDissolutionStart && function <= kDissolutionStop);
}

double SyringeMicrolitres(GCSyringeSize size)
{
    // Indexed by GCSyringeSize, so the order must follow that enumeration: index 4 is 10 µL. A
    // value outside the table gives 0, which turns the volume rules off.
    static constexpr std::array<double, 10> kMicrolitres = {0.5, 1, 2, 5, 10, 25, 50, 100, 250, 500};
    return size >= 0 && size < int(kMicrolitres.size()) ? kMicrolitres[size_t(size)] : 0.0;
}

namespace {

// A tenth of the syringe of the line's tower ("B:" rear, else front), or 0 when that tower's option is off.
double towerStep(const SampleSetLine& line, const GCSyringeInfo& syringes)
{
    const bool rear = PlatePosition::PrefixOf(line.platePosition) == PlatePosition::kRear;
    if (rear ? !syringes.rearOption : !syringes.frontOption)
        return 0.0;
    return SyringeMicrolitres(rear ? syringes.rearSize : syringes.frontSize) / 10.0;
}

// The largest share of the syringe an injection may draw, in tenths.
constexpr int kMostTenths = 5;

} // namespace

// The suggested volume is one step: 1 µL for a 10 µL syringe.
double CalcGCInjectionVolume(const SampleSetLine& line, const GCSyringeInfo& syringes)
{
    return line.IsInjection() ? towerStep(line, syringes) : 0.0;
}

// A 10 µL syringe gives 1, 2, 3, 4 and 5 µL. The list is empty when the tower's option is off or
// its syringe size is unknown.
std::vector<double> ListGCValidVolumes(const SampleSetLine& line, const GCSyringeInfo& syringes)
{
    std::vector<double> volumes;
    if (const double step = towerStep(line, syringes); step > 0.0)
        for (int tenths = 1; tenths <= kMostTenths; ++tenths)
            volumes.push_back(step * tenths);
    return volumes;
}

bool CheckGCInjectionVolume(double volume, const SampleSetLine& line, const GCSyringeInfo& syringes)
{
    // The volume field keeps hundredths of a µL: within half of one it is the same volume.
    constexpr double kSameVolume = 0.005;
    const std::vector<double> volumes = ListGCValidVolumes(line, syringes);
    // An empty list accepts every volume, as there is no syringe to measure against. The
    // comparison needs a tolerance because steps such as 0.05 have no exact binary form.
    return volumes.empty() || std::any_of(volumes.begin(), volumes.end(), [volume](double valid) {
               return std::abs(valid - volume) < kSameVolume;
           });
}

} // namespace SampleSetLineRules
