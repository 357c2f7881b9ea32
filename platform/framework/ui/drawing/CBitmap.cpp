/*
 * Creates the 32-bit image behind a bitmap and reports its size. The creation methods check their
 * arguments, prepare a QImage and end in CreateFromImage, the one place that stores it. The image
 * may have more pixels than the size asked for when the context is scaled, while
 * GetBitmapDimension answers in unscaled units.
 */
#include <QtGui/QImage>
#include <cmath>
#include <cstring>
#include <framework/ui/drawing/CBitmap.h>
#include <framework/ui/drawing/CDC.h>

CBitmap::CBitmap() : CGdiObject(Kind::Bitmap) {}
CBitmap::~CBitmap()
{
    if (m_selectedInto)
        m_selectedInto->SelectObject(static_cast<CBitmap*>(nullptr));
}

void CBitmap::ReleaseData()
{
    m_image.reset();
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    if (width <= 0 || height <= 0 || IsCreated())
        return false;
    // The bitmap has the context's device pixels, so that what is drawn into it and copied to a scaled
    // screen keeps one-pixel lines one screen pixel wide.
    const double ratio = dc ? dc->GetDevicePixelRatio() : 1.0;
    // Rounding up keeps the last column and row covered: a width of 101 at ratio 1.5 needs 151.5
    // pixels and gets 152.
    QImage image(static_cast<int>(std::ceil(width * ratio)), static_cast<int>(std::ceil(height * ratio)),
                 QImage::Format_RGB32);
    if (image.isNull())
        return false;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSX) : 96;
    // QImage counts dots per metre: 96 dpi / 0.0254 gives 3780.
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround((dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96) / 0.0254)));
    return CreateFromImage(image);
}

BOOL CBitmap::CreateBitmap(int width, int height, unsigned planes, unsigned bitsPerPixel, const void* bits)
{
    // Given pixels must be 32-bit. Without them another depth is accepted, but the image is 32-bit
    // all the same.
    if (width <= 0 || height <= 0 || planes != 1 || (bitsPerPixel != 32 && bits) || IsCreated())
        return false;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    if (bits) {
        for (int y = 0; y < height; ++y)
            std::memcpy(image.scanLine(y), static_cast<const char*>(bits) + std::size_t(y) * width * 4,
                        std::size_t(width) * 4);
    } else {
        image.fill(Qt::black);
    }
    return CreateFromImage(image);
}

BOOL CBitmap::CreateFromImage(const QImage& image)
{
    if (image.isNull() || !BeginCreate())
        return false;
    // The conversion drops any alpha channel, so transparency in the source is lost.
    m_image = std::make_unique<QImage>(image.convertToFormat(QImage::Format_RGB32));
    return true;
}

CSize CBitmap::GetBitmapDimension() const
{
    if (!m_image)
        return CSize();
    const QSize size = m_image->deviceIndependentSize().toSize();
    return CSize(size.width(), size.height());
}
