/*
 * Sets up a device context for upward text and thin lines and undoes it on destruction.
 */
#include "OverlayStyle.h"

#include <framework/ui/drawing/CDC.h>
#include <views/DrawDef2D.h>

OverlayStyle::OverlayStyle(CDC* dc, const DrawDef2D& def, int font, COLORREF pen, COLORREF text)
    : m_dc(dc), m_saved(dc->SaveDC()), m_pen(PS_SOLID, 1, pen)
{
    LOGFONT lf = def.GetLogFont(font);
    // Angles count in tenths of a degree, so 900 is 90 degrees.
    lf.lfEscapement = lf.lfOrientation = 900;
    m_font.CreateFontIndirect(&lf);
    dc->SelectObject(&m_font);
    dc->SelectObject(&m_pen);
    dc->SetTextColor(text);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextAlign(TA_LEFT | TA_BOTTOM);
}

OverlayStyle::~OverlayStyle()
{
    // This deselects the font and pen before the members are destroyed.
    m_dc->RestoreDC(m_saved);
}
