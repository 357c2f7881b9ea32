// The readings a simulated instrument reports beyond its flow, wavelength and oven temperature: the
// zones and valves of a gas chromatograph and the status record of a mass spectrometer, named as the
// run-samples bars read them.
#pragma once

struct BusInstrument;
struct InstStatus;

// Appends the instrument's zone temperatures, valve positions and MS fields, as its type has them.
void AppendSimReadings(const BusInstrument& instrument, InstStatus& status);
