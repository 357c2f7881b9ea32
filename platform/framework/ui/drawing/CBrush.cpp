/*
 * Creates solid and hatched brushes by reducing each request to a LOGBRUSH. The other creation
 * methods lead to CreateBrushIndirect, which validates the description before BeginCreate and then
 * stores a copy; GetLogBrush hands that copy out once the brush exists.
 */
#include <framework/ui/drawing/CBrush.h>
#include <framework/ui/drawing/SysColors.h>

CBrush::CBrush(COLORREF colour) : CGdiObject(Kind::Brush)
{
    CreateSolidBrush(colour);
}

CBrush::CBrush(int hatch, COLORREF colour) : CGdiObject(Kind::Brush)
{
    CreateHatchBrush(hatch, colour);
}

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    LOGBRUSH lb{BS_SOLID, colour, 0};
    return CreateBrushIndirect(&lb);
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF colour)
{
    // A negative hatch turns into a huge unsigned value, which the upper bound in
    // CreateBrushIndirect refuses.
    LOGBRUSH lb{BS_HATCHED, colour, static_cast<std::uintptr_t>(hatch)};
    return CreateBrushIndirect(&lb);
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush)
{
    if (!logBrush || logBrush->lbStyle > BS_HATCHED)
        return false;
    if (logBrush->lbStyle == BS_HATCHED && logBrush->lbHatch > HS_DIAGCROSS)
        return false;
    if (!BeginCreate())
        return false;
    m_log = *logBrush;
    return true;
}

BOOL CBrush::CreateSysColorBrush(int index)
{
    return CreateSolidBrush(GetSysColor(index));
}

BOOL CBrush::GetLogBrush(LOGBRUSH* logBrush) const
{
    if (!IsCreated() || !logBrush)
        return false;
    *logBrush = m_log;
    return true;
}
