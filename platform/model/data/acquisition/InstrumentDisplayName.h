// The name a person reads for an instrument of a running system, the same in every status box and
// dialog: the name its type carries in the catalogue, numbered from the second instrument of a type on.
#pragma once

#include <framework/core/CString.h>

// `number` counts the instruments of the type in the system from 1; `fallback` is the name shown for a
// type the catalogue does not know.
CString InstrumentDisplayName(int type, int number, const CString& fallback);
