// The signals of one injection (or of baseline monitoring) as they are acquired: one trace per detector
// channel, generated from the column model point by point as the clock moves on.
#pragma once

#include "ColumnModel.h"

#include <QByteArray>
#include <cstdint>
#include <instruments/InstrumentType.h>
#include <limits>
#include <model/data/acquisition/PlotSetting.h>
#include <random>
#include <vector>

class Acquisition
{
public:
    struct Trace
    {
        ChannelInfo info;
        InstrumentChannel spec;
        double wavelength = -1.0;   // of a single-signal absorbing channel; below 0 sees every component
        double interval = 0.0;      // minutes between points (or spectra)
        int wavelengthCount = 0;    // of a spectral channel; 0 otherwise
        std::vector<double> values; // points, or spectra (spectrum-major)
        std::size_t firstIndex = 0; // points dropped from the front (long baseline monitoring)

        std::size_t Points() const
        {
            return wavelengthCount > 0 ? values.size() / std::size_t(wavelengthCount) : values.size();
        }
        double WavelengthAt(int index) const { return spec.low + index * spec.step; }
    };

    // runMinutes: the run time; infinity for baseline monitoring, which keeps only the latest hour.
    Acquisition(const ColumnModel& model, ColumnModel::Amounts amounts, double volume, double runMinutes,
                std::uint64_t startMs, unsigned seed);

    bool store = true; // the injection's chromatograms are stored when it ends

    void AddTrace(Trace trace) { m_traces.push_back(std::move(trace)); }
    std::vector<Trace>& Traces() { return m_traces; }
    const std::vector<Trace>& Traces() const { return m_traces; }
    std::uint64_t StartMs() const { return m_startMs; }
    double RunMinutes() const { return m_runMinutes; }
    bool IsTimed() const { return m_runMinutes < std::numeric_limits<double>::infinity(); }
    std::uint64_t EndMs() const { return m_startMs + std::uint64_t(m_runMinutes * 60000.0 + 0.5); }
    double ElapsedMinutes(std::uint64_t now) const;

    // Generates every point due up to `now` (never past the run's end).
    void AcquireUntil(std::uint64_t now);

    // The plot-data records for the settings: int32 plot id, int32 n, n doubles x, n doubles y, each
    // little-endian, one record per setting (n = 0 for a channel it does not know). Points are thinned to
    // a minimum and a maximum per pixel of the setting's width.
    QByteArray PlotRecords(const PlotSettings& settings, int* points) const;

private:
    double sample(const Trace& trace, double minutes, double wavelength);

    const ColumnModel& m_model;
    ColumnModel::Amounts m_amounts;
    double m_volume;
    double m_runMinutes;
    std::uint64_t m_startMs;
    std::mt19937_64 m_noise;
    std::normal_distribution<double> m_gauss{0.0, 1.0};
    std::vector<Trace> m_traces;
};
