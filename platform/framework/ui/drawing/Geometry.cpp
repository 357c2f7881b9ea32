/*
 * Computes the overlap and the bounding box of two rectangles, treating one without area as
 * absent.
 */
#include <framework/ui/drawing/Geometry.h>

bool CRect::IntersectRect(const RECT& a, const RECT& b)
{
    // Built in a local first, since operator&= passes the target itself as an input.
    CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom));
    if (r.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    *this = r;
    return true;
}

bool CRect::UnionRect(const RECT& a, const RECT& b)
{
    const bool aEmpty = CRect(a).IsRectEmpty();
    const bool bEmpty = CRect(b).IsRectEmpty();
    if (aEmpty && bEmpty) {
        SetRectEmpty();
        return false;
    }
    // An empty side is ignored: 0,0,0,0 joined with 10,10,20,20 gives 10,10,20,20, not 0,0,20,20.
    if (aEmpty) {
        *this = CRect(b);
        return true;
    }
    if (bEmpty) {
        *this = CRect(a);
        return true;
    }
    *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom));
    return true;
}
