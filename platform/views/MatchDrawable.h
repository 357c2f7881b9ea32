// The library-match plot of a peak: the peak's spectrum with the chosen library hit laid over it, and
// three texts for a printed legend (which hit, how well it matches, how it was scaled). The plot knows no
// result or library: its caller hands it the two spectra's points, the hit already scaled to the peak.
#pragma once

#include "PlotDrawable2D.h"

#include <array>
#include <vector>

class MatchDrawable : public PlotDrawable2D
{
public:
    struct Curve
    {
        std::vector<double> x;
        std::vector<double> y;
        CString title;
    };
    struct Match
    {
        Curve peak;
        Curve hit; // empty: the peak has no hit to show
        std::array<CString, 3> texts;
    };

    // Shows the match; null shows nothing and empties the texts.
    void DisplayPeak(const Match* match);
    // Text 0, 1 or 2 of the legend; empty past them or without a hit.
    const CString& GetHitText(int index) const;
    bool HasHit() const { return m_hasHit; }

private:
    void addCurve(const Curve& curve, int pen);

    std::array<CString, 3> m_texts;
    bool m_hasHit = false;
};
