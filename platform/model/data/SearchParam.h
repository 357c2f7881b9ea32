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
    // UV only: both spectra are smoothed over this many points (Savitzky-Golay; below 3 not at all) and
    // differentiated this often (0 to 2) before they are compared, so a sloping background or noise
    // need not decide the match.
    int smoothWidth = 0;
    int derivative = 0;
    int uvMeasure = 0; // 0 contrast angle, 1 correlation
    int msReverse = 0; // 1: the reverse match ranks the MS hits, so foreign ions of the query do not count

    // Versioned (a record of the first version reads with the comparison's defaults); a record that cannot be read throws CArchiveException and leaves the parameters as
    // they were.
    void Serialize(CArchive& ar);

    bool operator==(const SearchParam&) const = default;
};
