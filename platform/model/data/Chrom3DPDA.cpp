/*
 * Subtracts a blank run from PDA data in place and takes 2D traces out of the spectra.
 * RegisterBlankSubtractChrom3DPDA keeps its own copy of the blank and the number of spectra
 * already corrected, so that a subtraction can be undone or carried on as spectra arrive. Extract
 * reads the values as they stand, so its traces include the subtraction in force.
 */
#include <algorithm>
#include <cmath>
#include <model/data/Chrom3DPDA.h>
#include <model/data/ModelStatus.h>

IMPLEMENT_DYNCREATE(Chrom3DPDA, Chrom3D)

void Chrom3DPDA::addBlank(double sign, std::size_t from, std::size_t to)
{
    const std::size_t width = std::size_t(wavelengthCount);
    const std::size_t blankSpectra = width > 0 ? m_blank.size() / width : 0;
    if (blankSpectra == 0)
        return;
    to = std::min(to, SpectrumCount());
    for (std::size_t s = from; s < to; ++s) {
        double* spectrum = values.data() + s * width;
        // Past the blank's end its last spectrum is repeated: with a blank of 3 spectra, spectrum
        // 5 uses blank spectrum 2.
        const double* blank = m_blank.data() + std::min(s, blankSpectra - 1) * width;
        for (std::size_t w = 0; w < width; ++w)
            spectrum[w] += sign * blank[w];
    }
}

int Chrom3DPDA::RegisterBlankSubtractChrom3DPDA(const Chrom3DPDA* blank)
{
    if (blank != nullptr) {
        // Spectra are subtracted index by index, so both axes must match exactly.
        if (blank == this || blank->wavelengthCount != wavelengthCount ||
            blank->wavelengthStart != wavelengthStart || blank->wavelengthStep != wavelengthStep ||
            blank->SpectrumCount() == 0)
            return MODEL_WRONG_KIND;
        // The same blank again: only spectra read since (acquisition goes on) still need it.
        if (HasBlank() && !ModelDb::IsNull(m_blankId) && blank->id == m_blankId) {
            addBlank(-1.0, m_subtracted, SpectrumCount());
            m_subtracted = SpectrumCount();
            return 0;
        }
    }
    // The old blank is added back before its copy is cleared, and only to the spectra it was taken
    // from. A null blank stops after this, leaving the data unsubtracted.
    addBlank(1.0, 0, m_subtracted);
    m_blank.clear();
    m_blankId = GetNULL_IDENT();
    m_subtracted = 0;
    if (blank == nullptr)
        return 0;
    // Copied, so undoing it later does not need the blank object.
    m_blank = blank->values;
    m_blankId = blank->id;
    m_subtracted = SpectrumCount();
    addBlank(-1.0, 0, m_subtracted);
    return 0;
}

std::size_t Chrom3DPDA::WavelengthIndex(double nm) const
{
    if (wavelengthCount <= 0 || wavelengthStep <= 0.0)
        return 0;
    // The nearest wavelength; anything outside the axis gives its first or last index.
    const double at = std::round((nm - wavelengthStart) / wavelengthStep);
    return std::size_t(std::clamp(at, 0.0, double(wavelengthCount - 1)));
}

int Chrom3DPDA::Extract(const Chan2DDerived& definition, std::vector<double>& out) const
{
    out.clear();
    const std::size_t width = std::size_t(std::max(wavelengthCount, 0));
    const std::size_t spectra = SpectrumCount();
    if (width == 0 || wavelengthStep <= 0.0)
        return MODEL_NOT_FOUND;
    out.resize(spectra);
    // A value of 0 asks for the maximum of each spectrum.
    if (definition.value == 0.0) {
        for (std::size_t s = 0; s < spectra; ++s) {
            const double* spectrum = Spectrum(s);
            out[s] = *std::max_element(spectrum, spectrum + width);
        }
        return 0;
    }
    const double last = wavelengthStart + wavelengthStep * double(width - 1);
    const double half = std::max(definition.width, 0.0) / 2.0;
    const double low = definition.value - half;
    const double high = definition.value + half;
    // The tolerance lets a band ending exactly on the axis limit pass despite rounding.
    if (low < wavelengthStart - 1e-9 * wavelengthStep || high > last + 1e-9 * wavelengthStep) {
        out.clear();
        return MODEL_NOT_FOUND;
    }
    if (half == 0.0) {
        // Between two wavelengths the trace is interpolated; on one it is that wavelength's own values.
        const double at = (definition.value - wavelengthStart) / wavelengthStep;
        // On an axis from 210 by 2, 213 lies at 1.5: `below` is 1 and `part` 0.5, halfway between
        // 212 and 214.
        const std::size_t below = std::min(std::size_t(std::floor(at + 1e-9)), width - 1);
        const double part = std::max(at - double(below), 0.0);
        // The last wavelength counts as on the grid, as it has no neighbour above to read.
        const bool onGrid = part < 1e-9 || below + 1 >= width;
        for (std::size_t s = 0; s < spectra; ++s) {
            const double* spectrum = Spectrum(s);
            out[s] =
                onGrid ? spectrum[below] : spectrum[below] + part * (spectrum[below + 1] - spectrum[below]);
        }
        return 0;
    }
    // A band is the mean of the wavelengths inside it (at least the one nearest its centre).
    std::size_t from = std::size_t(std::ceil((low - wavelengthStart) / wavelengthStep - 1e-9));
    // On that axis 300 to 303 covers indices 45 and 46, the mean of 300 and 302.
    std::size_t to = std::size_t(std::floor((high - wavelengthStart) / wavelengthStep + 1e-9));
    to = std::min(to, width - 1);
    // A narrow band can fall between two wavelengths: 300.75 to 301.25 gives 46 and 45, so the one
    // nearest the centre is used and the count stays at least 1.
    if (from > to)
        from = to = WavelengthIndex(definition.value);
    const double count = double(to - from + 1);
    for (std::size_t s = 0; s < spectra; ++s) {
        const double* spectrum = Spectrum(s);
        double sum = 0.0;
        for (std::size_t w = from; w <= to; ++w)
            sum += spectrum[w];
        out[s] = sum / count;
    }
    return 0;
}
