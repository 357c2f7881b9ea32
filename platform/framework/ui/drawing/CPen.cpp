/*
 * Stores a pen as a LOGPEN; the other ways of creating one lead to CreatePenIndirect.
 */
#include <framework/ui/drawing/CPen.h>

CPen::CPen(int style, int width, COLORREF colour) : CGdiObject(Kind::Pen)
{
    CreatePen(style, width, colour);
}

BOOL CPen::CreatePen(int style, int width, COLORREF colour)
{
    LOGPEN lp{static_cast<unsigned>(style), {width, 0}, colour};
    return CreatePenIndirect(&lp);
}

BOOL CPen::CreatePenIndirect(const LOGPEN* logPen)
{
    // BeginCreate comes last because it sets the created flag: a null or unknown style must leave
    // the pen uncreated.
    if (!logPen || (logPen->lopnStyle & PS_STYLE_MASK) > PS_INSIDEFRAME || !BeginCreate())
        return false;
    m_log = *logPen;
    m_log.lopnWidth.x = std::max<LONG>(0, m_log.lopnWidth.x);
    return true;
}

BOOL CPen::GetLogPen(LOGPEN* logPen) const
{
    if (!IsCreated() || !logPen)
        return false;
    *logPen = m_log;
    return true;
}
