// How the method's overlays over the chromatogram draw: in a one-pixel pen of their colour, with names
// written upwards along their lines in their text colour. Selected into a context for the lifetime of
// the object, which gives the context back as it was.
#pragma once

#include <framework/ui/drawing/CFont.h>
#include <framework/ui/drawing/CPen.h>

class CDC;
class DrawDef2D;

class OverlayStyle
{
public:
    OverlayStyle(CDC* dc, const DrawDef2D& def, int font, COLORREF pen, COLORREF text);
    ~OverlayStyle();
    OverlayStyle(const OverlayStyle&) = delete;
    OverlayStyle& operator=(const OverlayStyle&) = delete;

private:
    CDC* m_dc;
    int m_saved;
    CFont m_font;
    CPen m_pen;
};
