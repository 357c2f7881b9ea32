// The opaque iteration position of the framework's lists and maps.
#pragma once

struct KwPositionTag;
using POSITION = KwPositionTag*;

// Where map iteration starts, as the framework's code spells it.
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(-1L))
