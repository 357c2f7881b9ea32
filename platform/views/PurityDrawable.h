// The purity plot of a PDA peak: each spectrum's purity angle and threshold over the peak's time, the
// current spectrum marked by a line across the plot, and two texts for a printed legend (the peak's
// angle and threshold, and whether it is pure). The plot knows no result: its caller hands it the
// figures of one peak.
#pragma once

#include "PlotDrawable2D.h"

#include <vector>

class PurityDrawable : public PlotDrawable2D
{
public:
    // What the plot shows of one peak: one entry per spectrum (NaN where a spectrum has no angle).
    struct Peak
    {
        std::vector<double> times;
        std::vector<double> angles;
        std::vector<double> thresholds;
        double angle = 0.0; // the peak's own
        double threshold = 0.0;
    };

    // Shows the peak with spectrum `spectrumIndex` marked (no mark outside its spectra); null shows
    // nothing and empties the texts.
    void DisplayPeak(const Peak* peak, int spectrumIndex);

    const CString& GetPurityText1() const { return m_text1; }
    const CString& GetPurityText2() const { return m_text2; }
    // The time of the marked spectrum; false when none is marked.
    bool GetMarkedTime(double& time) const;

protected:
    void DrawViewport(MDC& mdc) override;

private:
    void addCurve(const std::vector<double>& times, const std::vector<double>& values, int pen,
                  const CString& title);

    CString m_text1;
    CString m_text2;
    std::vector<double> m_times;
    int m_marked = -1;
};
