#include "Acquisition.h"

#include "MassScan.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kBaselineKeepMinutes = 60.0;
constexpr int kMassKind = 4; // InstrumentChannel's kind of a mass detector's full scans

void appendInt32(QByteArray& out, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendDoubles(QByteArray& out, const std::vector<double>& values)
{
    for (double v : values) {
        char bytes[8];
        qToLittleEndian(v, bytes);
        out.append(bytes, 8);
    }
}

// An index from a time a client sent: any double, NaN and infinities included, lands in 0..limit.
std::size_t clampIndex(double x, std::size_t limit)
{
    if (!(x > 0.0))
        return 0;
    if (x >= double(limit))
        return limit;
    return std::size_t(x);
}

} // namespace

Acquisition::Acquisition(const ColumnModel& model, ColumnModel::Amounts amounts, double volume,
                         double runMinutes, std::uint64_t startMs, unsigned seed)
    : m_model(model), m_amounts(std::move(amounts)), m_volume(volume), m_runMinutes(runMinutes),
      m_startMs(startMs), m_noise(seed)
{
}

double Acquisition::ElapsedMinutes(std::uint64_t now) const
{
    const double elapsed = now > m_startMs ? double(now - m_startMs) / 60000.0 : 0.0;
    return std::min(elapsed, m_runMinutes);
}

double Acquisition::sample(const Trace& trace, double minutes, double wavelength)
{
    const ColumnModel::Baseline& b = m_model.GetBaseline();
    const double noise = b.noise > 0.0 ? b.noise * m_gauss(m_noise) : 0.0;
    // A detector downstream of the others sees the eluent `delay` minutes later; a viscometer or a
    // light-scattering cell sees the polymers only.
    const InstrumentChannel& c = trace.spec;
    const double seen = minutes - c.delay;
    const bool polymersOnly = c.detects == u"viscosity" || c.detects == u"scattering";
    const double column = (polymersOnly ? 0.0 : m_model.Signal(m_amounts, m_volume, seen, wavelength)) +
                          m_model.PolymerSignal(m_amounts, m_volume, seen, c.detects, c.angle);
    return c.scale * (column + m_model.BaselineAt(minutes) + noise);
}

void Acquisition::AcquireUntil(std::uint64_t now)
{
    const double elapsed = ElapsedMinutes(now);
    for (Trace& trace : m_traces) {
        // Points fall at 0, interval, 2 interval, ...; a tiny tolerance keeps the last one of a run whose
        // length is a whole number of intervals.
        const std::size_t due = std::size_t(std::floor(elapsed / trace.interval + 1e-9)) + 1;
        std::size_t next = trace.firstIndex + trace.Points();
        const std::size_t keep = std::size_t(kBaselineKeepMinutes / trace.interval);
        if (!IsTimed() && due > next + keep) {
            // A long step of the clock: points older than the kept hour are never made.
            trace.values.clear();
            trace.firstIndex = next = due - keep;
        }
        for (std::size_t k = next; k < due; ++k) {
            const double t = double(k) * trace.interval;
            if (trace.wavelengthCount > 0 && trace.spec.kind == kMassKind) {
                const std::size_t at = trace.values.size();
                trace.values.resize(at + std::size_t(trace.wavelengthCount));
                MassScan::Fill(m_model, m_amounts, m_volume, t - trace.spec.delay, trace.spec.low,
                               trace.wavelengthCount, trace.spec.scale, m_noise, m_gauss,
                               trace.values.data() + at);
            } else if (trace.wavelengthCount > 0) {
                for (int w = 0; w < trace.wavelengthCount; ++w)
                    trace.values.push_back(sample(trace, t, trace.WavelengthAt(w)));
            } else {
                trace.values.push_back(sample(trace, t, trace.wavelength));
            }
        }
        if (!IsTimed()) {
            // Baseline monitoring may run for days: keep the latest hour or so.
            if (trace.Points() > 2 * keep) {
                const std::size_t drop = trace.Points() - keep;
                const std::size_t width = trace.wavelengthCount > 0 ? std::size_t(trace.wavelengthCount) : 1;
                trace.values.erase(trace.values.begin(), trace.values.begin() + std::ptrdiff_t(drop * width));
                trace.firstIndex += drop;
            }
        }
    }
}

QByteArray Acquisition::PlotRecords(const PlotSettings& settings, int* points) const
{
    QByteArray out;
    *points = 0;
    for (const PlotSetting& s : settings) {
        const Trace* trace = nullptr;
        for (const Trace& t : m_traces)
            if (t.info.channelId == s.channelId)
                trace = &t;
        std::vector<double> xs, ys;
        if (trace && trace->Points() > 0) {
            const std::size_t n = trace->Points();
            if (s.plotType == PlotSetting::kSpectrum && trace->wavelengthCount > 0) {
                // The newest spectrum, over the wavelengths.
                const double* spectrum = trace->values.data() + (n - 1) * std::size_t(trace->wavelengthCount);
                for (int w = 0; w < trace->wavelengthCount; ++w) {
                    xs.push_back(trace->WavelengthAt(w));
                    ys.push_back(spectrum[w]);
                }
            } else {
                // A time trace: the channel itself, or a spectral channel at one wavelength.
                int column = 0;
                if (trace->wavelengthCount > 0) {
                    const double wanted = s.plotType == PlotSetting::kAtWavelength && s.value > -50000.0
                                              ? s.value
                                              : trace->spec.wavelength;
                    column = int(std::min(clampIndex((wanted - trace->spec.low) / trace->spec.step + 0.5,
                                                     std::size_t(trace->wavelengthCount)),
                                          std::size_t(trace->wavelengthCount - 1)));
                }
                const std::size_t width =
                    trace->wavelengthCount > 0 ? std::size_t(trace->wavelengthCount) : 1;
                // A mass detector's time trace is its total ion current; other channels give one column.
                const bool totalIon = trace->spec.kind == kMassKind && trace->wavelengthCount > 0;
                const auto value = [&](std::size_t k) {
                    const double* row = trace->values.data() + k * width;
                    if (!totalIon)
                        return row[column];
                    double sum = 0.0;
                    for (std::size_t m = 0; m < width; ++m)
                        sum += row[m];
                    return sum;
                };
                // Indices into the kept points; point k of the trace lies at (firstIndex + k) intervals.
                const double base = double(trace->firstIndex);
                std::size_t lo = 0, hi = n;
                if (s.windowEnd > s.windowStart) {
                    lo = clampIndex(std::ceil(s.windowStart / trace->interval - base), n);
                    hi = clampIndex(std::floor(s.windowEnd / trace->interval - base) + 1, n);
                }
                const std::size_t count = hi > lo ? hi - lo : 0;
                const std::size_t bins = s.pixelWidth > 0 ? std::size_t(s.pixelWidth) : count;
                if (count <= 2 * bins) {
                    for (std::size_t k = lo; k < hi; ++k) {
                        xs.push_back((base + double(k)) * trace->interval);
                        ys.push_back(value(k));
                    }
                } else {
                    // Thin to the lowest and the highest point of each pixel, in time order, so peaks keep
                    // their height on screen.
                    for (std::size_t b = 0; b < bins; ++b) {
                        const std::size_t from = lo + count * b / bins, to = lo + count * (b + 1) / bins;
                        std::size_t kMin = from, kMax = from;
                        double vMin = value(from), vMax = vMin;
                        for (std::size_t k = from; k < to; ++k) {
                            const double v = value(k);
                            if (v < vMin) {
                                vMin = v;
                                kMin = k;
                            }
                            if (v > vMax) {
                                vMax = v;
                                kMax = k;
                            }
                        }
                        for (std::size_t k : {std::min(kMin, kMax), std::max(kMin, kMax)}) {
                            xs.push_back((base + double(k)) * trace->interval);
                            ys.push_back(value(k));
                        }
                    }
                }
            }
        }
        appendInt32(out, s.plotId);
        appendInt32(out, qint32(xs.size()));
        appendDoubles(out, xs);
        appendDoubles(out, ys);
        *points += int(xs.size());
    }
    return out;
}
