/*
 * Collects temperature readings into rows, in the order of the statuses and of the readings within
 * each.
 */
#include "InstTempInfo.h"

#include "InstConfig.h"
#include "InstrumentDisplayName.h"
#include "StatusReadings.h"
#include "SystemStatus.h"

namespace {

constexpr int kTempWidth = 6; // °C to a tenth
constexpr int kTempDecimals = 1;

} // namespace

NamedValues InstTempInfo::Extract(const InstStatuses& statuses)
{
    NamedValues rows;
    for (const InstStatus& status : statuses)
        for (const auto& [name, value] : status.values) {
            // The plain reading has no label of its own and takes the instrument's name; an extra
            // one brings its own label.
            if (name == CString("temperature"))
                rows.emplace_back(InstrumentDisplayName(status.type, status.number, status.name), kTempWidth,
                                  kTempDecimals, value);
            else if (auto label = StatusReadings::Extra(name, "temperature"))
                rows.emplace_back(*label, kTempWidth, kTempDecimals, value);
        }
    return rows;
}

// Asks the catalogue, not a status, so it can answer before anything has been reported.
bool InstTempInfo::HasTempInfo(const InstConfigs& instruments)
{
    return instruments.AnyCan("temperature");
}
