// The run modes a queue entry runs in (acquire only, acquire and process, acquire, process and print), as
// the enumeration the mode bar's combo and the queue table's column show.
#pragma once

namespace RunModeEnum {

constexpr int kEnumId = 2162;
constexpr int kSuitabilityEnumId = 2163;
// Registers the enumeration's texts once and answers its id.
int Id();

} // namespace RunModeEnum
