// The demonstration systems of a laboratory, both a newcomer's workstation and the tests set them up from
// here: LC1, an autosampler, an isocratic pump, a UV and a PDA detector, a column thermostat and a binary
// pump on bus addresses 1 to 6; and LC2, a detector and a gas chromatograph driven through their own
// proxies on addresses 7 and 8, whose control panels and line-parameter pages the run-samples window shows.
#pragma once

#include <framework/core/CString.h>
#include <model/data/acquisition/InstConfig.h>

class ASUtil;

namespace DemoSystem {

inline constexpr const char* kPanelSystemName = "LC2";
inline constexpr const char* kPanelSystemDescription = "Demonstration system with instrument panels";

// LC1's instruments, under identifiers of the system `name`, as a server's bus takes them.
InstConfigs Instruments(const CString& name);
// A preparative system's instruments: an autosampler, a pump, a UV detector and a fraction collector after
// it, on bus addresses 1 to 4.
InstConfigs CollectorInstruments(const CString& name);
// Puts on the server's bus what the system lacks and brings it on line; a server that has the system
// already only brings it on line. ACQ_OK or the server's code; `added` tells whether the system was new.
int Install(ASUtil& server, const CString& name, bool* added = nullptr);
// The same for the system of instruments with panels.
int InstallPanelSystem(ASUtil& server, const CString& name, bool* added = nullptr);

} // namespace DemoSystem
