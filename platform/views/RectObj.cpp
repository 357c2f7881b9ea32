/*
 * Draws, hit-tests, moves and stores a rectangle or ellipse held in world coordinates. The two
 * corners stay as they were set or dragged, so x1 may lie to the right of x2. Drawing, bounds and
 * the body hit work on a normalized copy, while corner hits and Move use the raw corners. A corner
 * kind from HitTest therefore still names the same corner when it is passed to Move.
 */
#include "RectObj.h"

#include "MDC.h"
#include <cmath>
#include <framework/core/CArchive.h>
#include <framework/ui/drawing/CBrush.h>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>

IMPLEMENT_SERIAL(RectObj, AnnotateObj, 1)

class RectObj::Tools
{
public:
    Tools(CDC* dc, const RectObj& object) : m_dc(dc)
    {
        m_pen.CreatePenIndirect(&object.m_logPen);
        m_brush.CreateBrushIndirect(&object.m_logBrush);
        m_oldPen = dc->SelectObject(&m_pen);
        m_oldBrush = dc->SelectObject(&m_brush);
        m_oldBackground = dc->SetBkColor(object.m_cBackColor);
        // With a hollow brush the gaps of a broken pen line stay transparent too; otherwise they
        // are filled with the background colour.
        m_oldMode = dc->SetBkMode(object.m_logBrush.lbStyle == BS_HOLLOW ? TRANSPARENT : OPAQUE);
    }
    // The body runs before the members are destroyed, so pen and brush are out of the context by
    // the time they are deleted.
    ~Tools()
    {
        m_dc->SelectObject(m_oldPen);
        m_dc->SelectObject(m_oldBrush);
        m_dc->SetBkColor(m_oldBackground);
        m_dc->SetBkMode(m_oldMode);
    }
    // A copy would restore the context a second time.
    Tools(const Tools&) = delete;
    Tools& operator=(const Tools&) = delete;

private:
    CDC* m_dc;
    CPen m_pen;
    CBrush m_brush;
    CPen* m_oldPen;
    CBrush* m_oldBrush;
    COLORREF m_oldBackground;
    int m_oldMode;
};

RectObj::RectObj() = default;

RectObj::RectObj(int type, const FRect& rect, const LOGPEN& pen, const LOGBRUSH& brush, COLORREF background)
    : m_nType(type), m_rect(rect), m_logBrush(brush), m_cBackColor(background)
{
    m_logPen = pen;
}

FRect RectObj::GetBounds() const
{
    return m_rect.Normalized();
}

CRect RectObj::LogicalRect(const MDC& mdc) const
{
    const FRect r = m_rect.Normalized();
    return CRect(mdc.WorldToLogical(r.x1, r.y1), mdc.WorldToLogical(r.x2, r.y2));
}

void RectObj::Draw(MDC& mdc) const
{
    Tools tools(mdc.GetDC(), *this);
    const CRect rect = LogicalRect(mdc);
    if (m_nType == AT_CIRCLE)
        mdc.GetDC()->Ellipse(&rect);
    else
        mdc.GetDC()->Rectangle(&rect);
}

AnnotateSelType RectObj::HitTest(const FPoint& p, double tolerance) const
{
    const std::pair<FPoint, AnnotateSelType> corners[] = {{{m_rect.x1, m_rect.y1}, AST_X1Y1},
                                                          {{m_rect.x1, m_rect.y2}, AST_X1Y2},
                                                          {{m_rect.x2, m_rect.y1}, AST_X2Y1},
                                                          {{m_rect.x2, m_rect.y2}, AST_X2Y2}};
    // Corners go before the body, because the grown body below covers them as well. Where corners
    // of a small rectangle lie within tolerance together, the first in the list wins.
    for (const auto& [corner, kind] : corners)
        if (std::hypot(p.x - corner.x, p.y - corner.y) <= tolerance)
            return kind;
    const FRect r = m_rect.Normalized();
    // World y grows upwards and y1 is the upper edge after normalizing, so growing adds to y1 and
    // takes from y2: 50 to 10 with tolerance 2 becomes 52 to 8.
    const FRect grown{r.x1 - tolerance, r.y1 + tolerance, r.x2 + tolerance, r.y2 - tolerance};
    return grown.Contains(p) ? AST_BODY : AST_NONE;
}

void RectObj::Move(AnnotateSelType kind, double dx, double dy)
{
    // A corner kind moves one x and one y, the body all four values. AST_X1Y2 with dx 3 and dy -2
    // adds 3 to x1 and -2 to y2; a kind not named here changes nothing.
    const bool first_x = kind == AST_BODY || kind == AST_X1Y1 || kind == AST_X1Y2;
    const bool second_x = kind == AST_BODY || kind == AST_X2Y1 || kind == AST_X2Y2;
    const bool first_y = kind == AST_BODY || kind == AST_X1Y1 || kind == AST_X2Y1;
    const bool second_y = kind == AST_BODY || kind == AST_X1Y2 || kind == AST_X2Y2;
    if (first_x)
        m_rect.x1 += dx;
    if (second_x)
        m_rect.x2 += dx;
    if (first_y)
        m_rect.y1 += dy;
    if (second_y)
        m_rect.y2 += dy;
}

// The reference cast throws std::bad_cast when the other object is no RectObj.
void RectObj::Assign(const AnnotateObj& other)
{
    *this = dynamic_cast<const RectObj&>(other);
}

std::unique_ptr<AnnotateObj> RectObj::Clone() const
{
    return std::make_unique<RectObj>(*this);
}

void RectObj::Serialize(CArchive& ar)
{
    AnnotateObj::Serialize(ar);
    if (ar.IsStoring()) {
        // The order and widths must match the reading below. The casts fix the stored sizes,
        // whatever the platform's width of the LOGBRUSH members.
        ar << int32_t(m_nType) << m_rect.x1 << m_rect.y1 << m_rect.x2 << m_rect.y2 << uint32_t(m_logBrush.lbStyle)
           << uint32_t(m_logBrush.lbColor) << uint32_t(m_logBrush.lbHatch) << uint32_t(m_cBackColor);
        return;
    }
    int32_t type = 0;
    uint32_t style = 0, colour = 0, hatch = 0, background = 0;
    ar >> type >> m_rect.x1 >> m_rect.y1 >> m_rect.x2 >> m_rect.y2 >> style >> colour >> hatch >> background;
    Require(std::isfinite(m_rect.x1) && std::isfinite(m_rect.y1) && std::isfinite(m_rect.x2) &&
            std::isfinite(m_rect.y2) && style <= BS_HATCHED && hatch <= 5);
    // Only a plain RectObj is held to the two shapes; a derived class may store its own type
    // value.
    Require(GetRuntimeClass() != RUNTIME_CLASS(RectObj) || type == AT_RECT || type == AT_CIRCLE);
    m_nType = type;
    m_logBrush = {style, colour, hatch};
    m_cBackColor = background;
}
