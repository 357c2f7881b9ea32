// The parameters of a spectral library search (UV spectra of PDA data, or mass spectra): which library,
// over which range, how many hits are kept and how good a hit must be. The review keeps one set for each
// kind of spectrum with the user's options.
#pragma once

#include <framework/core/CString.h>

class CArchive;

class SearchParam
{
public:
    // A range limit with this value is taken from the spectrum.
    static constexpr double kWholeSpectrum = -50000.0;
    static constexpr int kMaxHits = 100;

    CString library;                    // the library searched; empty: every open library
    double rangeStart = kWholeSpectrum; // nm or m/z
    double rangeEnd = kWholeSpectrum;
    int hitCount = 5;              // the best hits kept, 1 to kMaxHits
    double matchThreshold = 900.0; // hits below this match value (0 to 1000) are dropped

    // Versioned; a record that cannot be read throws CArchiveException and leaves the parameters as
    // they were.
    void Serialize(CArchive& ar);

    bool operator==(const SearchParam&) const = default;
};
