// Points and rectangles of a page's world: doubles in the page's own units, x to the right and y up
// from the page's bottom edge.
#pragma once

#include <algorithm>

struct FPoint
{
    double x = 0.0;
    double y = 0.0;
    bool operator==(const FPoint&) const = default;
};

// Two corners in the order they were given: (x1, y1) and (x2, y2). Normalised, (x1, y1) is the top left
// (the smaller x, the larger y) and (x2, y2) the bottom right.
struct FRect
{
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;

    void NormalizeRect()
    {
        const double left = std::min(x1, x2), right = std::max(x1, x2);
        const double top = std::max(y1, y2), bottom = std::min(y1, y2);
        x1 = left;
        x2 = right;
        y1 = top;
        y2 = bottom;
    }
    FRect Normalized() const
    {
        FRect r = *this;
        r.NormalizeRect();
        return r;
    }
    bool Contains(const FPoint& p) const
    {
        const FRect r = Normalized();
        return p.x >= r.x1 && p.x <= r.x2 && p.y <= r.y1 && p.y >= r.y2;
    }
    FRect United(const FRect& other) const
    {
        const FRect a = Normalized(), b = other.Normalized();
        return {std::min(a.x1, b.x1), std::max(a.y1, b.y1), std::max(a.x2, b.x2), std::min(a.y2, b.y2)};
    }
    bool operator==(const FRect&) const = default;
};
