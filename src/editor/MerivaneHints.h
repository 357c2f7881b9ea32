// The update hints of Merivane's document: what each one means and what travels with it. The same codes
// mean other things in Kestrawn's method editor; these are read only by Merivane's view.
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/windows/UpdateHint.h>

namespace merivanehint {

// Open the stored instrument method of this name.
inline constexpr UpdateHint<CString> kEditMethod{0x0E2D4007};
// Start a new instrument method: with true (the program's start) from a system the person chooses when
// none was selected; with false from the selected system, or empty without one.
inline constexpr UpdateHint<bool> kNewMethod{0x0E2D4008};
// Open the stored instrument method of this database id.
inline constexpr UpdateHint<long> kEditMethodById{0x0E2D4009};
// The instrument method was stored (the payload: its name).
inline constexpr UpdateHint<CString> kMethodStored{0xECEC0001};

} // namespace merivanehint
