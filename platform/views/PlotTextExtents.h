// The extents of a plot's texts, measured once for each font and mapping: a redraw of the same plot
// measures no text again. Measuring shapes the text, which costs more than drawing the axes' lines.
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/drawing/GdiTypes.h>
#include <framework/ui/drawing/Geometry.h>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CDC;

class PlotTextExtents
{
public:
    // The extent of `text` in dc's current font and mapping.
    CSize Of(CDC* dc, const CString& text);

private:
    struct Key
    {
        LOGFONT font;
        int mapMode = 0;
        CSize windowExt;
        CSize viewportExt;
        int dpiY = 0;
    };
    static Key keyOf(CDC* dc);
    static bool same(const Key& a, const Key& b);

    // A plot uses a few fonts (title, axes, legend); a context that is none of them starts afresh.
    static constexpr size_t kFonts = 4;
    std::vector<std::pair<Key, std::unordered_map<std::string, CSize>>> m_fonts;
};
