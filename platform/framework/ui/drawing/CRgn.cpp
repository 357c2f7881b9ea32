/*
 * Wraps a QRegion that exists only while the region object is created, so a null m_region means
 * there is nothing to work on. SetRegion is the one place that allocates it, and the Create
 * methods go through it; the operations then change it in place and report its complexity.
 * Rectangles exclude their right and bottom edges, as RECT does, and are converted to QRect's
 * inclusive corners and back.
 */
#include <QtGui/QPolygon>
#include <QtGui/QRegion>
#include <framework/ui/drawing/CRgn.h>

CRgn::CRgn() : CGdiObject(Kind::Region) {}
CRgn::~CRgn() = default;

void CRgn::ReleaseData()
{
    // DeleteObject calls this before it clears the created flag; a later create then allocates
    // anew.
    m_region.reset();
}

void CRgn::SetRegion(const QRegion& region)
{
    // A region that already exists skips BeginCreate, which would refuse it, and just has its
    // content replaced.
    if (!m_region) {
        if (!BeginCreate())
            return;
        m_region = std::make_unique<QRegion>();
    }
    *m_region = region;
}

int CRgn::Complexity(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

namespace {
QRect normalRect(int l, int t, int r, int b)
{
    // Sorts the edges, then takes one off right and bottom: left 10, right 0 gives columns 0 to 9,
    // ten wide.
    return QRect(QPoint(std::min(l, r), std::min(t, b)), QPoint(std::max(l, r) - 1, std::max(t, b) - 1));
}
} // namespace

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    // Checked here because SetRegion would overwrite an existing region instead of refusing.
    if (IsCreated())
        return false;
    SetRegion(QRegion(normalRect(left, top, right, bottom)));
    return true;
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* r)
{
    return r && CreateRectRgn(r->left, r->top, r->right, r->bottom);
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    if (IsCreated())
        return false;
    SetRegion(QRegion(normalRect(left, top, right, bottom), QRegion::Ellipse));
    return true;
}

BOOL CRgn::CreateEllipticRgnIndirect(const RECT* r)
{
    return r && CreateEllipticRgn(r->left, r->top, r->right, r->bottom);
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    if (IsCreated() || !points || count < 3)
        return false;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    // Any fill mode other than WINDING counts as odd-even.
    SetRegion(QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
    return true;
}

void CRgn::SetRectRgn(int left, int top, int right, int bottom)
{
    // Unlike CreateRectRgn, this also works on an existing region, replacing its content.
    SetRegion(QRegion(normalRect(left, top, right, bottom)));
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    // The target must already be created. It may also be one of the sources, since the result is
    // computed before it is assigned.
    if (!m_region || !a || !a->m_region)
        return RGN_ERROR;
    if (mode == RGN_COPY) {
        *m_region = *a->m_region;
        return Complexity(*m_region);
    }
    // Tested only after RGN_COPY, which needs no second region; CopyRgn relies on that and passes
    // null.
    if (!b || !b->m_region)
        return RGN_ERROR;
    switch (mode) {
    case RGN_AND:
        *m_region = a->m_region->intersected(*b->m_region);
        break;
    case RGN_OR:
        *m_region = a->m_region->united(*b->m_region);
        break;
    case RGN_XOR:
        *m_region = a->m_region->xored(*b->m_region);
        break;
    case RGN_DIFF:
        *m_region = a->m_region->subtracted(*b->m_region);
        break;
    default:
        return RGN_ERROR;
    }
    return Complexity(*m_region);
}

int CRgn::CopyRgn(const CRgn* source)
{
    return CombineRgn(source, nullptr, RGN_COPY);
}

int CRgn::OffsetRgn(int dx, int dy)
{
    if (!m_region)
        return RGN_ERROR;
    m_region->translate(dx, dy);
    return Complexity(*m_region);
}

int CRgn::GetRgnBox(RECT* rect) const
{
    if (!m_region || !rect)
        return RGN_ERROR;
    // The box is inclusive, so one is added on the way out: columns 0 to 9 return a right edge of
    // 10.
    const QRect box = m_region->boundingRect();
    *rect = box.isEmpty() ? RECT{0, 0, 0, 0} : RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    return Complexity(*m_region);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return m_region && m_region->contains(QPoint(x, y));
}

BOOL CRgn::RectInRegion(const RECT* r) const
{
    return m_region && r && m_region->intersects(normalRect(r->left, r->top, r->right, r->bottom));
}

BOOL CRgn::EqualRgn(const CRgn* other) const
{
    // Compares the area covered; two regions that were never created are not equal.
    return m_region && other && other->m_region && *m_region == *other->m_region;
}
