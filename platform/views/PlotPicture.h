// The picture of a plot kept between paints: drawn at the window's device pixels (on a scaled screen the
// lines stay sharp) and copied to the window from a context on the image itself, since a bitmap made of
// it would copy the whole image on every paint, which a live plot repaints every second.
#pragma once

#include <framework/ui/drawing/Geometry.h>
#include <functional>
#include <memory>

class CDC;
class QImage;

class PlotPicture
{
public:
    PlotPicture();
    ~PlotPicture();

    // Whether the picture exists at `ratio` device pixels to a unit.
    bool Fits(double ratio) const;
    // Draws `paint` (in the units of `bounds`) into a picture of the bounds' size at `ratio`.
    void Save(const CRect& bounds, double ratio, const std::function<void(CDC*)>& paint);
    // Copies the picture to dc at the bounds' top left corner.
    void Show(CDC* dc, const CRect& bounds) const;
    void Free();
    const QImage* Image() const { return m_image.get(); }

private:
    std::unique_ptr<QImage> m_image;
};
