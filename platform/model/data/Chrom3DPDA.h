// PDA data: absorbance spectra over a wavelength axis. A blank run's spectra may be registered to be
// subtracted (the blank's spectrum at the same index, its last one past its end), and 2D channels are
// taken out of the spectra: one wavelength, the mean of a band, or the maximum over every wavelength.
#pragma once

#include <model/data/Chan2DDerived.h>
#include <model/data/Chrom3D.h>

class Chrom3DPDA : public Chrom3D
{
    DECLARE_DYNCREATE(Chrom3DPDA)

public:
    Chrom3DPDA() { dataType = kPDA; }

    // Subtracts the blank's spectra from `values`, putting back those of a blank registered before;
    // null only puts them back. A blank over another wavelength axis, or without spectra, is refused
    // (MODEL_WRONG_KIND) and the data stay as they were. Registering the blank already registered
    // subtracts it only from spectra appended since (data read while acquisition goes on).
    int RegisterBlankSubtractChrom3DPDA(const Chrom3DPDA* blank);
    // The id of the blank whose spectra are subtracted, the null id when none is.
    quint32 BlankId() const { return m_blankId; }
    bool HasBlank() const { return !m_blank.empty(); }

    // The trace of a derived channel: `definition.value` is the wavelength (nm), `definition.width` the
    // band around it (0: the one wavelength, interpolated between its neighbours when it falls between
    // two); a value of 0 asks for the maximum plot. A wavelength or band outside the axis is refused
    // (MODEL_NOT_FOUND).
    int Extract(const Chan2DDerived& definition, std::vector<double>& out) const;

    // The index of the wavelength nearest to nm, clamped to the axis.
    std::size_t WavelengthIndex(double nm) const;

private:
    void addBlank(double sign, std::size_t from, std::size_t to);

    std::vector<double> m_blank; // the subtracted blank's spectra, as it held them
    quint32 m_blankId = GetNULL_IDENT();
    std::size_t m_subtracted = 0; // the first spectra, those the blank was subtracted from
};
