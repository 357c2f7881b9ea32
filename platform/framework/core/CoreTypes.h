// The Win32 scalar names that the framework's core classes take and answer (the window layer's
// WinTypes.h spells them the same way).
#pragma once

#include <cstdint>

using BOOL = int;
using DWORD = std::uint32_t;
inline constexpr DWORD INFINITE = 0xFFFFFFFFu;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
