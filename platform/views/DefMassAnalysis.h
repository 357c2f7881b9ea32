// How the mass-analysis window looks, as the review keeps it per user: the traces' plot takes the common
// look, the spectra above it the inner spectrum definition; both panes read the spectrum-view mode and
// the three display switches.
#pragma once

#include <views/VersionedDrawDef.h>

class DefMassAnalysis : public VersionedDrawDef<DefMassAnalysis, 2>
{
public:
    static constexpr double kUnsetTime = -50000.0;
    // 0 the spectra of the selected peak or marker, 1 every peak's and marker's side by side, 2 as 1 with
    // the peaks' start and end marked in the traces' plot.
    enum SpectrumViewMode
    {
        ViewSelected = 0,
        ViewAll = 1,
        ViewAllWithLimits = 2
    };
    int spectrumViewMode = ViewSelected;
    // Shown in the spectra: the UV spectrum, the mass spectrum, the spectra of the peaks.
    bool showUv = true;
    bool showMs = true;
    bool showPeakSpectra = true;
    // A time window the traces' plot keeps to; unset shows the whole run.
    double fixedLeft = kUnsetTime;
    double fixedRight = kUnsetTime;
    // The spectra's own look: axes, pens and their mass decimals.
    DrawDef2D spectrumDef;

    bool HasFixedWindow() const { return fixedLeft != kUnsetTime && fixedRight != kUnsetTime; }

protected:
    void serializeOwn(CArchive& ar, int version) override
    {
        if (ar.IsStoring()) {
            ar << int32_t(spectrumViewMode) << int32_t(showUv) << int32_t(showMs) << int32_t(showPeakSpectra)
               << fixedLeft << fixedRight;
            spectrumDef.Serialize(ar);
            return;
        }
        if (version < 2)
            return;
        int32_t mode = 0, uv = 1, ms = 1, peaks = 1;
        ar >> mode >> uv >> ms >> peaks >> fixedLeft >> fixedRight;
        spectrumViewMode = mode >= ViewSelected && mode <= ViewAllWithLimits ? int(mode) : int(ViewSelected);
        showUv = uv != 0;
        showMs = ms != 0;
        showPeakSpectra = peaks != 0;
        spectrumDef.Serialize(ar);
    }
};
