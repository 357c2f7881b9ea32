// Images to draw on and a way to look at them.
#pragma once

#include <QtGui/QImage>
#include <framework/ui/drawing/CDC.h>
#include <memory>

namespace drawtest {

// A white RGB32 image of the given size and resolution.
QImage whiteImage(int width, int height, int dpi = 96);
COLORREF pixel(const QImage& image, int x, int y);
// The number of pixels in which two images of the same size differ.
int differingPixels(const QImage& a, const QImage& b);

// A context drawing on an image for the length of a test.
struct ImageDC
{
    explicit ImageDC(QImage& image) { dc.CreateForDevice(&image); }
    ~ImageDC() { dc.DeleteDC(); }
    CDC dc;
};

} // namespace drawtest
