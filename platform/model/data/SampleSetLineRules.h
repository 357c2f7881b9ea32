// What a sample-set line's function means beyond injecting: which functions need a method set, which
// belong to a dissolution run, how long a method's lines take, and how much a GC tower injects.
#pragma once

#include <model/data/GCSyringeSize.h>
#include <model/data/SampleSetLine.h>
#include <vector>

// The GC syringes of the two towers, as the run preferences set them: a tower's option on means its
// lines inject a tenth of its syringe unless the line says otherwise.
struct GCSyringeInfo
{
    bool option = false;
    GCSyringeSize frontSize = GCSyringe25uL;
    bool frontOption = false;
    GCSyringeSize rearSize = GCSyringe25uL;
    bool rearOption = false;
};

namespace SampleSetLineRules {

// Line functions besides the data model's own (SampleSetLine::eFunctions).
enum Function
{
    kEquilibrate = 3,
    kBlank = 4,
    kStopFlow = 30,
    kWait = 31,
    kDissolutionStart = 39,
    kDissolutionSample = 40,
    kDissolutionTarget = 41,
    kDissolutionWash = 42,
    kDissolutionStop = 43,
};

// Every function a line may have, in the order the table offers them.
const std::vector<int>& Functions();

bool IsDissolutionLine(const SampleSetLine& line);
bool IsDissolutionTarget(const SampleSetLine& line);
// Lines of these functions run without a method set of the system.
bool IsMethodSetExempt(int function);

// The µL a GC tower's syringe holds.
double SyringeMicrolitres(GCSyringeSize size);
// What a GC injection line starts with: a tenth of the syringe of its tower ("B:" rear, else front)
// when that tower's option is on; 0 when the syringes say nothing.
double CalcGCInjectionVolume(const SampleSetLine& line, const GCSyringeInfo& syringes);
// The volumes a GC tower's syringe injects for the line, smallest first: a tenth of the syringe and its
// multiples up to half of it. None when the tower's syringe settings are off: the injector then takes
// whatever the method says.
std::vector<double> ListGCValidVolumes(const SampleSetLine& line, const GCSyringeInfo& syringes);
// Whether the line's tower can inject `volume` µL: one of the listed volumes, or any without a list.
bool CheckGCInjectionVolume(double volume, const SampleSetLine& line, const GCSyringeInfo& syringes);

} // namespace SampleSetLineRules
