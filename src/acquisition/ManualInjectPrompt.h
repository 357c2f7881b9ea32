// When a system asks the user to inject by hand: it has no autosampler (no configured injector and none
// of the instruments that bring one), the application does not claim one either, and the system waits
// under the manual-injection text of its run state.
#pragma once

class ChromSysConfig;
class InstConfig;
class SystemStatus;

// Whether the instrument provides an injector.
bool ProvidesInjector(const InstConfig& instrument);
// Whether a system of `config` (none: not known) in `status` waits for a manual injection; `shownText` is
// the status text the bar shows.
bool WantsManualInjection(const ChromSysConfig* config, bool autoInjectorFlag, const SystemStatus& status,
                          const char* shownText);
// Whether an open prompt, opened in run state `openedIn`, still matches.
bool ManualInjectionGoesOn(int openedIn, const SystemStatus& status, const char* shownText);
