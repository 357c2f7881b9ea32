/*
 * Adds made-up but steady readings to a simulated instrument's status, chosen by what its type
 * has. The oven temperature moves the GC zones, the first channel's limits give the mass range,
 * and the rest is constant.
 */
#include "SimReadings.h"

#include "InstrumentBus.h"

#include <instruments/InstrumentType.h>
#include <model/data/acquisition/SystemStatus.h>

namespace {

// A simulated GC holds its inlets and detector a fixed step above the oven.
constexpr double kZoneOffsetsC[] = {220.0, 250.0};
constexpr const char* kZoneNames[] = {"temperature:Front inlet", "temperature:Detector"};
constexpr int kSimulatedValves = 4;

constexpr double kMsReady = 1.0;
constexpr double kMsVacuumMTorr = 0.024;
constexpr double kMsSourceC = 250.0;

void appendGcReadings(const BusInstrument& instrument, InstStatus& status)
{
    // The zones follow the oven: at 40 degrees the front inlet reads 40 + 220 = 260 and the
    // detector 40 + 250 = 290.
    for (int zone = 0; zone < 2; ++zone)
        status.values.emplace_back(CString(kZoneNames[zone]), instrument.temperature + kZoneOffsetsC[zone]);
    // Odd valves on, even ones off: a pattern a user can tell from an empty panel.
    for (int valve = 1; valve <= kSimulatedValves; ++valve)
        status.values.emplace_back(CString("valve") + CString(QByteArray::number(valve).constData()),
                                   double(valve % 2));
}

void appendMsReadings(const BusInstrument& instrument, InstStatus& status)
{
    // front() needs a type with at least one channel; the one call to this function comes after
    // the CanDetect test.
    const InstrumentChannel& mass = instrument.type->channels.front();
    const std::pair<const char*, double> readings[] = {
        {"state", kMsReady}, {"vacuum", kMsVacuumMTorr}, {"sourceTemperature", kMsSourceC},
        {"tic", 0.0},        {"massLow", mass.low},      {"massHigh", mass.high}};
    for (const auto& [key, value] : readings)
        status.values.emplace_back(CString(key), value);
}

} // namespace

void AppendSimReadings(const BusInstrument& instrument, InstStatus& status)
{
    // The two tests are independent, so a type that has both valves and mass gets both groups of
    // readings.
    if (instrument.type->Has(QStringLiteral("valves")))
        appendGcReadings(instrument, status);
    if (instrument.type->Has(QStringLiteral("mass")) && instrument.type->CanDetect())
        appendMsReadings(instrument, status);
}
