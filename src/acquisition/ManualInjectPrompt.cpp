/*
 * Decides from the configuration, the injector flag and the shown status whether a manual
 * injection is awaited. An injector found anywhere rules it out before the status is looked at.
 */
#include "ManualInjectPrompt.h"

#include <model/data/acquisition/InstConfig.h>
#include <model/data/acquisition/StatusTexts.h>
#include <model/data/acquisition/SystemStatus.h>

namespace {

// Instruments that bring their own autosampler.
constexpr int kInjectorTypes[] = {9, 8, 33, 23, 34, 31, 12};
constexpr int kTypeWithInjectorOption = 17;
constexpr int kTypeByModel = 100;

// Both the run state and the text must match. Only the single-injection state has its own text;
// other states are compared with the line text.
bool waitsInState(int state, const SystemStatus& status, const char* shownText)
{
    if (status.runState != state)
        return false;
    const char* wanted = state == SystemStatus::kSingleInjection ? acqtext::kWaitingForSingleInjection
                                                                 : acqtext::kWaitingForLineInjection;
    return CString(shownText) == wanted;
}

} // namespace

// Type 17 is judged by its description and type 100 by its model. For example, type 100 with model
// "A1100" needs "G1313" or "G1329" in the description.
bool ProvidesInjector(const InstConfig& instrument)
{
    if (instrument.type == kTypeWithInjectorOption)
        return instrument.description.Find("Injector Installed") >= 0;
    if (instrument.type != kTypeByModel)
        return false;
    if (instrument.model == "A1100")
        return instrument.description.Find("G1313") >= 0 || instrument.description.Find("G1329") >= 0;
    return instrument.model.CompareNoCase("TRX-SM") == 0 || instrument.model.CompareNoCase("K5318") == 0;
}

bool WantsManualInjection(const ChromSysConfig* config, bool autoInjectorFlag, const SystemStatus& status,
                          const char* shownText)
{
    // Without a configuration, only the flag and the status decide.
    if (config != nullptr) {
        for (const InstConfig& instrument : config->instruments)
            if (ProvidesInjector(instrument))
                return false;
        for (const int type : kInjectorTypes)
            if (config->instruments.FindFirst(type) != nullptr)
                return false;
    }
    if (autoInjectorFlag)
        return false;
    return waitsInState(SystemStatus::kSingleInjection, status, shownText) ||
           waitsInState(SystemStatus::kInjecting, status, shownText);
}

// The configuration is not asked again. A prompt opened for a single injection stops matching once
// the state becomes kInjecting.
bool ManualInjectionGoesOn(int openedIn, const SystemStatus& status, const char* shownText)
{
    return waitsInState(openedIn, status, shownText);
}
