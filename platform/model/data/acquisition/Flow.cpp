/*
 * Turns the named readings of instrument statuses into one flow record per pump. An instrument
 * counts as a pump only if it reports a flow, so others are skipped before any record is made.
 * Each reading is then sorted by its name into a fixed row or appended to the extra flows or
 * pressures.
 */
#include "Flow.h"

#include "InstrumentDisplayName.h"
#include "StatusReadings.h"
#include "SystemStatus.h"

#include <algorithm>
#include <instruments/InstrumentCatalogue.h>

namespace {

constexpr int kFlowWidth = 6; // mL/min, to the microlitre
constexpr int kFlowDecimals = 3;
constexpr int kPressureWidth = 8; // wide enough for kPa after conversion
constexpr int kPressureDecimals = 2;

// Number 1 keeps the bare name. A second pump shown as "Pump 2" labels its second flow "Pump 2 2".
CString numberedLabel(const CString& name, int number)
{
    return number == 1 ? name : CString(name.toQString() + u' ' + QString::number(number));
}

// Uses the same flow tests as ExtractFlow, so a pressure reading alone does not make a pump.
bool isPump(const InstStatus& status)
{
    for (const auto& [name, value] : status.values)
        if (auto n = StatusReadings::Numbered(name, "flow");
            (n && *n <= OneFlow::kFixedFlows) || StatusReadings::Extra(name, "flow"))
            return true;
    return false;
}

} // namespace

Flow Flow::ExtractFlow(const InstStatuses& statuses)
{
    Flow flow;
    for (const InstStatus& status : statuses) {
        if (!isPump(status))
            continue;
        OneFlow pump;
        pump.pumpType = status.type;
        pump.number = status.number;
        // This name already carries the pump's own number; numberedLabel adds the reading's number
        // after it.
        const CString shown = InstrumentDisplayName(status.type, status.number, status.name);
        // A status names the pump's type only; the type says which channels carry its flows.
        if (const InstrumentType* known = InstrumentCatalogue::Instance().Find(status.type, QString()))
            std::copy(std::begin(known->pump.flowChannels), std::end(known->pump.flowChannels),
                      std::begin(pump.channelIds));
        for (const auto& [name, value] : status.values) {
            // The upper bound keeps the index inside fixedFlows: reading 3 fills element 2, and a
            // number above 5 fails this test.
            if (auto n = StatusReadings::Numbered(name, "flow"); n && *n <= OneFlow::kFixedFlows) {
                pump.fixedFlows[*n - 1] =
                    NamedValue(numberedLabel(shown, *n), kFlowWidth, kFlowDecimals, value);
                // The first flow is also the pump's plain flow rate; the first pressure is treated
                // alike below.
                if (*n == 1)
                    pump.flowRate = value;
            } else if (auto label = StatusReadings::Extra(name, "flow")) {
                pump.flows.emplace_back(*label, kFlowWidth, kFlowDecimals, value);
            } else if (auto p = StatusReadings::Numbered(name, "pressure"); p && *p <= 2) {
                // Only two pressure rows exist, so the test above admits numbers up to 2.
                NamedValue& row = *p == 1 ? pump.fixedPressure : pump.secondPressure;
                row = NamedValue(numberedLabel(shown, *p), kPressureWidth, kPressureDecimals, value);
                if (*p == 1)
                    pump.pressure = value;
            } else if (auto label = StatusReadings::Extra(name, "pressure")) {
                pump.pressures.emplace_back(*label, kPressureWidth, kPressureDecimals, value);
            }
        }
        flow.push_back(std::move(pump));
    }
    return flow;
}
