// The traces of the kinds of 3D-data channel: one wavelength or mass (or a band of them), the whole range,
// timed wavelengths switching at given times, and formulas over several terms.
#include <algorithm>
#include <cmath>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/ModelStatus.h>

namespace {

// One wavelength or mass (start == end) or the band between them; the source's own extraction decides
// what a band means (PDA: the mean, MS: the ions added up) and refuses what lies outside its axis.
int extractBand(const Chrom3D& source, double start, double end, std::vector<double>& out)
{
    Chan2DDerived band;
    band.value = (start + end) / 2.0;
    band.width = end - start;
    if (const auto* spectra = dynamic_cast<const Chrom3DPDA*>(&source))
        return spectra->Extract(band, out);
    if (const auto* scans = dynamic_cast<const Chrom3DMS*>(&source))
        return scans->Extract(band, out);
    out.clear();
    return MODEL_WRONG_KIND;
}

int timedTrace(const Chrom3D& source, const Chan2DDerived& definition, std::vector<double>& out)
{
    out.assign(source.SpectrumCount(), std::nan(""));
    std::vector<double> trace;
    const auto& steps = definition.timedWavelengths;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (const int s = extractBand(source, steps[i].wavelength, steps[i].wavelength, trace); s != 0) {
            out.clear();
            return s;
        }
        const double until = i + 1 < steps.size() ? steps[i + 1].startTime : INFINITY;
        for (std::size_t p = 0; p < out.size(); ++p) {
            const double time = source.startTime + double(p) * source.sampleInterval;
            if (time >= steps[i].startTime - 1e-9 && time < until - 1e-9)
                out[p] = trace[p];
        }
    }
    // Before the first step's start the first wavelength holds.
    if (!steps.empty()) {
        extractBand(source, steps.front().wavelength, steps.front().wavelength, trace);
        for (std::size_t p = 0; p < out.size() && std::isnan(out[p]); ++p)
            out[p] = trace[p];
    }
    return 0;
}

int formulaTrace(const Chrom3D& source, const Chan2DDerived& definition, std::vector<double>& out)
{
    out.clear();
    std::vector<ChannelFormula> terms;
    if (!Chan2DDerived::ParseFormula(definition.formula, terms))
        return MODEL_CORRUPT; // a stored formula the grammar no longer reads
    std::vector<std::vector<double>> traces(terms.size());
    for (std::size_t t = 0; t < terms.size(); ++t)
        if (const int s = extractBand(source, terms[t].start, terms[t].end, traces[t]); s != 0)
            return s;
    const std::size_t points = source.SpectrumCount();
    out.resize(points);
    std::vector<double> termValues(terms.size());
    for (std::size_t p = 0; p < points; ++p) {
        for (std::size_t t = 0; t < terms.size(); ++t)
            termValues[t] = traces[t][p];
        out[p] = channelformula::Evaluate(terms, termValues);
    }
    return 0;
}

} // namespace

int Chrom2DDerived::ComputeTrace(const Chrom3D& source, const Chan2DDerived& definition,
                                 std::vector<double>& out)
{
    switch (definition.kind) {
    case Chan2DDerived::kWholeRange:
        return extractBand(source, definition.value, definition.rangeEnd, out);
    case Chan2DDerived::kTimedWavelengths:
        return timedTrace(source, definition, out);
    case Chan2DDerived::kFormula:
        return formulaTrace(source, definition, out);
    default:
        if (const auto* spectra = dynamic_cast<const Chrom3DPDA*>(&source))
            return spectra->Extract(definition, out);
        if (const auto* scans = dynamic_cast<const Chrom3DMS*>(&source))
            return scans->Extract(definition, out);
        out.clear();
        return MODEL_WRONG_KIND;
    }
}

int Chrom2DDerived::TestForValidRange(const Chrom3D* source, const Chan2DDerived& definition)
{
    if (source == nullptr)
        return 1;
    std::vector<double> trace;
    return ComputeTrace(*source, definition, trace) == 0 ? 0 : 1;
}
