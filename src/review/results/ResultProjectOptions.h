// The project options that decide the result window's bars and tabs.
#pragma once

namespace resultoptions {

inline constexpr int kPda = 1;
inline constexpr int kMs = 5; // MS data, with its library match
inline constexpr int kLsTables = 11; // light-scattering slices laid out as LC ones
inline constexpr int kPattern = 13;
inline constexpr int kStructure = 19;

// Whether the current project has the option; false without a project.
bool Has(int option);

} // namespace resultoptions
