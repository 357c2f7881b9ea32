/*
 * Keeps one image that Save paints and Show copies out. Save reuses the image while its pixel size
 * and ratio stay the same. Fits compares the ratio only, so a change of bounds has to be followed
 * by Save.
 */
#include "PlotPicture.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <framework/ui/drawing/CDC.h>

// Defined here because destroying the image needs the full QImage type, which the header only
// declares.
PlotPicture::PlotPicture() = default;
PlotPicture::~PlotPicture() = default;

bool PlotPicture::Fits(double ratio) const
{
    return m_image && m_image->devicePixelRatio() == ratio;
}

void PlotPicture::Save(const CRect& bounds, double ratio, const std::function<void(CDC*)>& paint)
{
    const int w = std::max(1, bounds.Width()), h = std::max(1, bounds.Height());
    // Rounded up so the last part of a unit has a pixel: 101 units at 1.5 need 152.
    const QSize pixels(static_cast<int>(std::ceil(w * ratio)), static_cast<int>(std::ceil(h * ratio)));
    if (!m_image || m_image->size() != pixels || m_image->devicePixelRatio() != ratio) {
        // The image is not cleared, new or reused, so `paint` must cover the whole bounds.
        m_image = std::make_unique<QImage>(pixels, QImage::Format_RGB32);
        m_image->setDevicePixelRatio(ratio);
    }
    CDC dc;
    dc.CreateForDevice(m_image.get());
    // Maps the bounds' top left corner to the image's origin.
    dc.SetWindowOrg(bounds.left, bounds.top);
    paint(&dc);
    dc.DeleteDC();
}

void PlotPicture::Show(CDC* dc, const CRect& bounds) const
{
    if (!m_image)
        return;
    CDC mem;
    mem.CreateForDevice(m_image.get());
    const QSize size = m_image->deviceIndependentSize().toSize();
    dc->BitBlt(bounds.left, bounds.top, size.width(), size.height(), &mem, 0, 0, SRCCOPY);
    mem.DeleteDC();
}

void PlotPicture::Free()
{
    m_image.reset();
}
