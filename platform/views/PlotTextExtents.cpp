/*
 * Looks up text sizes in a small two-level cache: first by the context's font, mapping and
 * resolution, then by the string. A context not met before gets its own table, and a string is
 * measured on its first request there.
 */
#include "PlotTextExtents.h"

#include <algorithm>
#include <cstring>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CFont.h>

PlotTextExtents::Key PlotTextExtents::keyOf(CDC* dc)
{
    Key key;
    if (CFont* font = dc->GetCurrentFont()) {
        font->GetLogFont(&key.font);
    }
    key.mapMode = dc->GetMapMode();
    key.windowExt = dc->GetWindowExt();
    key.viewportExt = dc->GetViewportExt();
    key.dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    return key;
}

// Face names are compared as strings because the bytes after the terminator may differ between
// equal fonts.
bool PlotTextExtents::same(const Key& a, const Key& b)
{
    const LOGFONT& f = a.font;
    const LOGFONT& g = b.font;
    return f.lfHeight == g.lfHeight && f.lfWidth == g.lfWidth && f.lfEscapement == g.lfEscapement &&
           f.lfOrientation == g.lfOrientation && f.lfWeight == g.lfWeight && f.lfItalic == g.lfItalic &&
           f.lfUnderline == g.lfUnderline && f.lfStrikeOut == g.lfStrikeOut &&
           std::strcmp(f.lfFaceName, g.lfFaceName) == 0 && a.mapMode == b.mapMode &&
           a.windowExt == b.windowExt && a.viewportExt == b.viewportExt && a.dpiY == b.dpiY;
}

CSize PlotTextExtents::Of(CDC* dc, const CString& text)
{
    const Key key = keyOf(dc);
    auto font =
        std::find_if(m_fonts.begin(), m_fonts.end(), [&key](const auto& f) { return same(f.first, key); });
    if (font == m_fonts.end()) {
        // A fifth distinct context drops all four tables, which bounds the cache's contexts.
        if (m_fonts.size() >= kFonts) {
            m_fonts.clear();
        }
        m_fonts.emplace_back(key, std::unordered_map<std::string, CSize>());
        font = m_fonts.end() - 1;
    }
    // One lookup both finds and inserts; added tells whether the extent still needs measuring.
    const auto [it, added] = font->second.try_emplace(text.str());
    if (added) {
        it->second = dc->GetTextExtent(text);
    }
    return it->second;
}
