#include "SampleSetLineRules.h"

#include <algorithm>
#include <array>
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
    static constexpr std::array<double, 10> kMicrolitres = {0.5, 1, 2, 5, 10, 25, 50, 100, 250, 500};
    return size >= 0 && size < int(kMicrolitres.size()) ? kMicrolitres[size_t(size)] : 0.0;
}

double CalcGCInjectionVolume(const SampleSetLine& line, const GCSyringeInfo& syringes)
{
    if (!line.IsInjection())
        return 0.0;
    const bool rear = PlatePosition::PrefixOf(line.platePosition) == PlatePosition::kRear;
    if (rear ? !syringes.rearOption : !syringes.frontOption)
        return 0.0;
    return SyringeMicrolitres(rear ? syringes.rearSize : syringes.frontSize) / 10.0;
}

} // namespace SampleSetLineRules
