/*
 * Gathers valve positions from the statuses into a slot per valve, then splits the filled slots
 * into two groups of rows.
 */
#include "InstValvesInfo.h"

#include "InstConfig.h"
#include "StatusReadings.h"
#include "SystemStatus.h"

#include <array>
#include <optional>

namespace {

constexpr int kPositionWidth = 2;

} // namespace

InstValvesInfo InstValvesInfo::Extract(const InstStatuses& statuses)
{
    // A valve reported twice keeps its last position; the rows go out in valve order.
    std::array<std::optional<double>, kValves> positions;
    // The bare name "valve" is left out explicitly, and numbers above 8 are dropped, as they have
    // no slot.
    for (const InstStatus& status : statuses)
        for (const auto& [name, value] : status.values)
            if (auto n = StatusReadings::Numbered(name, "valve");
                n && name != CString("valve") && *n <= kValves)
                positions[*n - 1] = value;

    InstValvesInfo info;
    // Slots are counted from 0 and labels from 1: valve 5 is slot 4, which is not below 8 / 2, so
    // it goes to the second group.
    for (int i = 0; i < kValves; ++i)
        if (positions[i])
            (i < kValves / 2 ? info.first : info.second)
                .emplace_back(CString(QString::number(i + 1)), kPositionWidth, 0, *positions[i]);
    return info;
}

bool InstValvesInfo::HasValvesInfo(const InstConfigs& instruments)
{
    return instruments.AnyCan("valves");
}
