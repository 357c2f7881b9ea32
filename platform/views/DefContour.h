// How the contour plot of PDA or MS data (and its legend) looks, as the review keeps it per user: besides
// the common look, how many colour levels divide the intensities, the intensity range they span (each end
// found from the data while unset) and whether the legend lists the levels as text or draws them as a
// small plot.
#pragma once

#include <algorithm>
#include <views/VersionedDrawDef.h>

class DefContour : public VersionedDrawDef<DefContour, 2>
{
public:
    enum LegendStyle
    {
        LegendText = 0,
        LegendPlot = 1
    };
    static constexpr int kMinLevels = 2;
    static constexpr int kMaxLevels = 64;

    int legendStyle = LegendText;
    int levelCount = 16;
    double levelLow = kAutomatic;
    double levelHigh = kAutomatic;

    // The look and the level settings of `other`; the axis limits and fields stay this definition's.
    void CopyParams(const DefContour& other)
    {
        DrawDef2D::CopyParams(other);
        legendStyle = other.legendStyle;
        levelCount = other.levelCount;
        levelLow = other.levelLow;
        levelHigh = other.levelHigh;
    }

protected:
    void serializeOwn(CArchive& ar, int version) override
    {
        if (ar.IsStoring()) {
            ar << int32_t(legendStyle) << int32_t(levelCount) << levelLow << levelHigh;
            return;
        }
        if (version < 2)
            return;
        int32_t style = 0, levels = 0;
        ar >> style >> levels >> levelLow >> levelHigh;
        legendStyle = style == LegendPlot ? LegendPlot : LegendText;
        levelCount = std::clamp(int(levels), kMinLevels, kMaxLevels);
    }
};
