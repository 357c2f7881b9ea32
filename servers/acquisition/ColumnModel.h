// The column a simulated system pretends to have: each component of a sample elutes as an exponentially
// modified Gaussian peak whose retention time, width, tailing and response come from the system's
// simulation file, on a baseline with drift and seeded noise. Absorbing detectors see each component
// through its spectrum (a Gaussian band around its absorbance maximum); a mass detector through its mass
// spectrum (MassScan.h).
//
// Simulation file (JSON):
//   {"seed": 7, "baseline": {"offset": 0.0, "drift": 0.001, "noise": 0.00005},
//    "components": [{"name": "A", "retention": 1.5, "sigma": 0.03, "tau": 0.02, "response": 1.0,
//                    "lambdaMax": 254, "bandwidth": 30, "mass": 180, "fragments": [[137, 0.4]]}],
//    "samples": {"Std 1": {"A": 1.0}}}
// Times are minutes; responses are peak areas (signal units x minutes) per 10 microlitres of amount 1.
// A sample missing from "samples" holds every component at amount 1. Polymers (PolymerColumn) follow the
// components in a sample's amounts, in mg/mL.
#pragma once

#include "PolymerColumn.h"

#include <QString>
#include <random>
#include <vector>

class ColumnModel
{
public:
    struct Component
    {
        QString name;
        double retention = 1.0; // minutes (the Gaussian centre)
        double sigma = 0.03;
        double tau = 0.0; // exponential tail, minutes
        double response = 1.0;
        double lambdaMax = 254.0;
        double bandwidth = 30.0;
        // The mass spectrum: the base peak (m/z, relative intensity 1) first, then its fragments.
        std::vector<std::pair<double, double>> ions;
    };
    struct Baseline
    {
        double offset = 0.0;
        double drift = 0.0; // per minute
        double noise = 0.0; // standard deviation
    };
    // The amounts a sample holds, by component index, then by polymer index.
    using Amounts = std::vector<double>;

    // The baseline noise (standard deviation, per unit of detector scale) of the default column.
    static constexpr double kDefaultNoise = 0.002;

    ColumnModel(); // three well-separated components on a flat baseline with a little noise
    // Reads a simulation file; false (and the model unchanged) when it is unreadable or malformed.
    bool Load(const QString& path, QString* error = nullptr);
    bool LoadJson(const QByteArray& json, QString* error = nullptr);

    const std::vector<Component>& Components() const { return m_components; }
    const Baseline& GetBaseline() const { return m_baseline; }
    unsigned Seed() const { return m_seed; }

    Amounts AmountsFor(const QString& sampleName) const;

    // The noiseless column signal at `minutes`, for a detector looking at `wavelength` (any value below
    // 0 means a detector that sees every component fully), per unit of detector scale.
    double Signal(const Amounts& amounts, double volumeMicrolitres, double minutes, double wavelength) const;
    // What a GPC detector's channel sees of the sample's polymers at `minutes` (InstrumentChannel's
    // detects: "refractive", "viscosity" or "scattering" at angleDeg); 0 for any other channel.
    double PolymerSignal(const Amounts& amounts, double volumeMicrolitres, double minutes,
                         const QString& detects, double angleDeg) const;
    const PolymerColumn& Polymers() const { return m_polymers; }
    // The baseline without noise.
    double BaselineAt(double minutes) const { return m_baseline.offset + m_baseline.drift * minutes; }

    // Where a component's peak has its maximum (the tail moves it after the Gaussian centre).
    double ApexTime(std::size_t component) const;

    // Unit-area exponentially modified Gaussian.
    static double Emg(double t, double mu, double sigma, double tau);

private:
    std::vector<Component> m_components;
    PolymerColumn m_polymers;
    std::vector<std::pair<QString, std::vector<std::pair<QString, double>>>> m_samples;
    Baseline m_baseline;
    unsigned m_seed = 1;
};
