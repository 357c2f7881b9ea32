// One instrument type of the catalogue: what the instrument server, the data model, the run-samples
// capabilities and the method editors know about a kind of instrument.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The kinds the run engine tells apart.
enum class InstrumentKind
{
    Pump,
    Injector,
    Detector,
    Oven,
    Simulator,
    Collector
};

// A detector channel as the instrument acquires it.
struct InstrumentChannel
{
    QString name;
    QString units;
    int kind = 2;              // 2 single signal, 3 spectral, 4 mass
    double samplingRate = 1.0; // points (or spectra) per second
    double wavelength = -50000.0;
    double low = 0.0; // wavelength or mass range of a spectral or mass channel
    double high = 0.0;
    double step = 0.0;  // wavelength step of a spectral channel
    double scale = 1.0; // signal units per unit of column response
    // What a GPC detector's channel measures of the column's polymers: "refractive" (concentration ×
    // dn/dc), "viscosity" (specific viscosity) or "scattering" (excess Rayleigh ratio at `angle`
    // degrees); "" for none. `delay` is how many minutes after the column outlet it sees the eluent.
    QString detects;
    double angle = 0.0;
    double delay = 0.0;
};

struct PumpLimits
{
    int reservoirs = 0;
    double maxFlow = 0.0;     // mL/min
    double maxPressure = 0.0; // bar
    double backPressurePerFlow = 0.0;
    int flowChannels[2] = {0, 0}; // the acquisition channels that carry its flows, 0 for none
};

struct InjectionVolumeRule
{
    double minVolume = 0.0; // microlitres
    double maxVolume = 0.0;
    double step = 0.0;
};

struct TemperatureLimits
{
    double minTemperature = 0.0;
    double maxTemperature = 0.0;
};

// A fraction collector's rack: tubes numbered from 1 along its rows, each row a letter ("A1", "A2", ...).
struct CollectorRack
{
    int rows = 0;
    int columns = 0;

    int Tubes() const { return rows * columns; }
    // The position of tube `tube` (1 to Tubes()).
    QString Position(int tube) const;
};

class InstrumentType
{
public:
    int type = 0; // the Inst::Type number
    QString key;
    QString model;
    InstrumentKind kind = InstrumentKind::Detector;
    QString description;
    QStringList capabilities;
    QStringList proxyFunctions;
    std::vector<InstrumentChannel> channels;
    PumpLimits pump;
    InjectionVolumeRule injector;
    TemperatureLimits oven;
    CollectorRack collector;
    QString panelPage;    // HTML of the control panel
    QString methodSchema; // XML schema of the instrument's part of an instrument method

    bool Has(const QString& capability) const { return capabilities.contains(capability); }
    bool CanPump() const { return pump.maxFlow > 0.0; }
    bool CanInject() const { return injector.maxVolume > 0.0; }
    bool CanDetect() const { return !channels.empty(); }
    bool CanCollect() const { return collector.Tubes() > 0; }
    // Whether the injector accepts the volume: inside its range and on its step.
    bool IsVolumeValid(double microlitres) const;
    bool IsFlowValid(double mlPerMinute) const { return mlPerMinute >= 0.0 && mlPerMinute <= pump.maxFlow; }
};
