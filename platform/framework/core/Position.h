// The opaque iteration position of the framework's lists and maps. Spelt as the window layer's
// WinTypes.h spells it, so that the two declarations name the same type.
#pragma once

using POSITION = struct __POSITION*;

// Where map iteration starts, as the framework's code spells it.
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(-1L))
