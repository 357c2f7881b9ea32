// The oblique projection of the 3D plots: time runs to the right along the front edge, wavelength or mass
// runs into the depth (up and to the right), intensity runs up. No perspective and no rotation: the picture
// is a painter's drawing from back to front, so that screen, bitmap, print and clipboard share one path
// and no graphics hardware is needed.
#pragma once

#include <array>
#include <framework/ui/drawing/Geometry.h>

// The part of 3D data a plot shows, in the order the review shares it: time from, depth from, time to,
// depth to, intensity from, intensity to. -50000.0 leaves a value to the data.
struct ViewBox3D
{
    static constexpr double kUnset = -50000.0;
    std::array<double, 6> v{kUnset, kUnset, kUnset, kUnset, kUnset, kUnset};

    double xFrom() const { return v[0]; }
    double yFrom() const { return v[1]; }
    double xTo() const { return v[2]; }
    double yTo() const { return v[3]; }
    double zFrom() const { return v[4]; }
    double zTo() const { return v[5]; }
    // Each unset value taken from `full`.
    ViewBox3D Resolved(const ViewBox3D& full) const;
    bool operator==(const ViewBox3D&) const = default;
};

class Projection3D
{
public:
    // The share of the area's width and height the depth axis takes.
    static constexpr double kDepthShare = 0.3;

    // `box` resolved; `area` the device or logical rectangle the box's outline fills.
    Projection3D(const ViewBox3D& box, const CRect& area);

    // The point of (time, depth, intensity); intensity is held within the box, so that peaks above it
    // are cut flat rather than drawn over the title.
    CPoint At(double x, double y, double z) const;
    const ViewBox3D& Box() const { return m_box; }
    const CRect& Area() const { return m_area; }
    bool InX(double x) const { return x >= m_box.xFrom() && x <= m_box.xTo(); }
    bool InY(double y) const { return y >= m_box.yFrom() && y <= m_box.yTo(); }

private:
    ViewBox3D m_box;
    CRect m_area;
};
