// The enumerations of a queue entry's modes: the run modes (acquire only, acquire and process, acquire,
// process and print) the mode bar's combo and the queue table's column show, and the suitability modes.
#pragma once

namespace RunModeEnum {

constexpr int kEnumId = 2162;
constexpr int kSuitabilityEnumId = 2163;
// Registers the enumeration's texts once and answers its id.
int Id();

} // namespace RunModeEnum
