// The options a project is created with, by the numbers the shared schema stores.
#pragma once

namespace ProjectOption {

// Validation studies: the validation tabs and the validation view types.
inline constexpr int Validation = 25;

} // namespace ProjectOption
