/*
 * Draws, picks, drags and stores a line held as two page points, whose type decides which ends
 * carry a head. Draw converts the points through the MDC just before output, so the object itself
 * holds no device coordinates. HitTest names the part that was touched, and the same value passed
 * to Move decides whether one end or the whole line shifts.
 */
#include "LineObj.h"

#include "MDC.h"
#include <cmath>
#include <framework/core/CArchive.h>
#include <framework/ui/drawing/CBrush.h>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>

IMPLEMENT_SERIAL(LineObj, AnnotateObj, 1)

namespace {

double distance(const FPoint& a, const FPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Projects p onto the line and clamps the position to the segment. For a segment (0,0)-(10,0), p
// (5,3) gives t = 0.5 and distance 3, while p (14,3) gives t = 1.4, held to 1, and distance 5.
double distanceToSegment(const FPoint& p, const FPoint& a, const FPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // Both ends coincide: the division below would be by zero, so the segment counts as a point.
    if (length2 == 0.0)
        return distance(p, a);
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return distance(p, {a.x + t * dx, a.y + t * dy});
}

// A filled head at `tip` pointing away from `from`, sized to read on paper at any line width.
void drawHead(MDC& mdc, const FPoint& from, const FPoint& tip, double penWidth)
{
    const double length = distance(from, tip);
    // Without a length there is no direction to point the head in.
    if (length == 0.0)
        return;
    // A pen 10 wide would give 80 and gets the minimum of 100; one 20 wide gives 160.
    const double size = std::max(100.0, penWidth * 8.0);
    const double ux = (tip.x - from.x) / length, uy = (tip.y - from.y) / length;
    // (bx, by) is the middle of the head's base; the two back corners lie `half` to either side,
    // along the perpendicular (-uy, ux).
    const double bx = tip.x - ux * size, by = tip.y - uy * size;
    const double half = size * 0.35;
    const POINT points[3] = {mdc.WorldToLogical(tip.x, tip.y),
                             mdc.WorldToLogical(bx - uy * half, by + ux * half),
                             mdc.WorldToLogical(bx + uy * half, by - ux * half)};
    mdc.GetDC()->Polygon(points, 3);
}

} // namespace

LineObj::LineObj() = default;

LineObj::LineObj(int type, const FPoint& from, const FPoint& to, const LOGPEN& pen)
    : m_nType(type), m_p1(from), m_p2(to)
{
    m_logPen = pen;
}

FRect LineObj::GetBounds() const
{
    return FRect{m_p1.x, m_p1.y, m_p2.x, m_p2.y}.Normalized();
}

void LineObj::Draw(MDC& mdc) const
{
    CDC* dc = mdc.GetDC();
    CPen pen;
    pen.CreatePenIndirect(&m_logPen);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->MoveTo(mdc.WorldToLogical(m_p1.x, m_p1.y));
    dc->LineTo(mdc.WorldToLogical(m_p2.x, m_p2.y));
    if (m_nType == AT_ARROW || m_nType == AT_ARROW_BOTH) {
        // Polygon fills with the selected brush, so the head needs one in the pen's colour.
        CBrush brush;
        brush.CreateSolidBrush(m_logPen.lopnColor);
        CBrush* oldBrush = dc->SelectObject(&brush);
        drawHead(mdc, m_p1, m_p2, m_logPen.lopnWidth.x);
        if (m_nType == AT_ARROW_BOTH)
            drawHead(mdc, m_p2, m_p1, m_logPen.lopnWidth.x);
        dc->SelectObject(oldBrush);
    }
    // The old pen goes back before the local one is destroyed, as a GDI object must not be deleted
    // while selected.
    dc->SelectObject(oldPen);
}

AnnotateSelType LineObj::HitTest(const FPoint& p, double tolerance) const
{
    // The ends are tested before the body, since they lie on it too and could otherwise not be
    // grabbed alone. On a very short line the first point wins.
    if (distance(p, m_p1) <= tolerance)
        return AST_POINT1;
    if (distance(p, m_p2) <= tolerance)
        return AST_POINT2;
    // Half the pen width is added so that the whole drawn stroke picks: width 10 and tolerance 20
    // reach 25 from the centre line.
    return distanceToSegment(p, m_p1, m_p2) <= tolerance + m_logPen.lopnWidth.x / 2.0 ? AST_BODY : AST_NONE;
}

void LineObj::Move(AnnotateSelType kind, double dx, double dy)
{
    if (kind == AST_BODY || kind == AST_POINT1) {
        m_p1.x += dx;
        m_p1.y += dy;
    }
    if (kind == AST_BODY || kind == AST_POINT2) {
        m_p2.x += dx;
        m_p2.y += dy;
    }
}

// Another kind of object makes the reference cast throw std::bad_cast, before anything is changed.
void LineObj::Assign(const AnnotateObj& other)
{
    *this = dynamic_cast<const LineObj&>(other);
}

std::unique_ptr<AnnotateObj> LineObj::Clone() const
{
    return std::make_unique<LineObj>(*this);
}

void LineObj::Serialize(CArchive& ar)
{
    AnnotateObj::Serialize(ar);
    if (ar.IsStoring()) {
        // The order and the int32_t type are the stored format; the reading below must match them.
        ar << int32_t(m_nType) << m_p1.x << m_p1.y << m_p2.x << m_p2.y;
        return;
    }
    int32_t type = 0;
    ar >> type >> m_p1.x >> m_p1.y >> m_p2.x >> m_p2.y;
    // The type is checked as read and reaches m_nType only afterwards; infinite or NaN coordinates
    // are refused as well.
    Require(type >= AT_LINE && type <= AT_ARROW_BOTH && std::isfinite(m_p1.x) && std::isfinite(m_p1.y) &&
            std::isfinite(m_p2.x) && std::isfinite(m_p2.y));
    m_nType = type;
}
