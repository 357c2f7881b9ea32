// The demonstration system of a laboratory: an autosampler, an isocratic pump, a UV and a PDA detector and
// a column thermostat on bus addresses 1 to 5 of the acquisition server, as one system brought on line. Both
// a newcomer's workstation and the tests set it up from here.
#pragma once

#include <framework/core/CString.h>

class ASUtil;

namespace DemoSystem {

// Puts on the server's bus what the system lacks and brings it on line; a server that has the system
// already only brings it on line. ACQ_OK or the server's code; `added` tells whether the system was new.
int Install(ASUtil& server, const CString& name, bool* added = nullptr);

} // namespace DemoSystem
