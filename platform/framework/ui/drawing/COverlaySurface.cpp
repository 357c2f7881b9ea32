/*
 * Keeps drawing as two images that change what lies below: each pixel becomes (pixel AND m_and)
 * XOR m_xor. Drawing code fetches the masks, changes them and calls MarkDrawn; Composite asks
 * IsClean first and skips the work when nothing would change. The const methods may create or drop
 * the images, so having masks and having content are separate states.
 */
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtCore/QtMath>
#include <framework/ui/drawing/COverlaySurface.h>

COverlaySurface::COverlaySurface() : m_and(std::make_unique<QImage>()), m_xor(std::make_unique<QImage>()) {}

COverlaySurface::~COverlaySurface() = default;

void COverlaySurface::Resize(int width, int height, int dpi, double ratio)
{
    m_dpi = dpi > 0 ? dpi : 96;
    m_ratio = ratio > 0 ? ratio : 1.0;
    m_size = CSize(std::max(width, 0), std::max(height, 0));
    *m_and = QImage();
    *m_xor = QImage();
    m_clean = true;
    m_knownDirty = false;
}

CSize COverlaySurface::GetSize() const
{
    return m_size;
}

bool COverlaySurface::HasMasks() const
{
    return !m_xor->isNull();
}

void COverlaySurface::makeMasks() const
{
    if (HasMasks() || m_size.cx == 0 || m_size.cy == 0)
        return;
    // Rounded up so that a partly covered last pixel is included: 101 at ratio 1.25 is 126.25,
    // giving 127.
    const QSize pixels(qCeil(m_size.cx * m_ratio), qCeil(m_size.cy * m_ratio));
    // An inch is 0.0254 m, so 96 dpi at ratio 1 gives 3780 dots per metre.
    const int dotsPerMeter = qRound(m_dpi * m_ratio / 0.0254);
    for (QImage* image : {m_and.get(), m_xor.get()}) {
        *image = QImage(pixels, QImage::Format_RGB32);
        image->setDevicePixelRatio(m_ratio);
        image->setDotsPerMeterX(dotsPerMeter);
        image->setDotsPerMeterY(dotsPerMeter);
    }
    // White keeps every bit and black flips none, so fresh masks change nothing.
    m_and->fill(0xFFFFFFFFu);
    m_xor->fill(0xFF000000u);
}

QImage& COverlaySurface::AndMask() const
{
    // Fetching a mask leaves m_clean as it is; without MarkDrawn after a change, Composite may
    // skip the new drawing.
    makeMasks();
    return *m_and;
}

QImage& COverlaySurface::XorMask() const
{
    makeMasks();
    return *m_xor;
}

void COverlaySurface::Clear()
{
    // Existing images are refilled and kept, whereas Resize drops them.
    if (HasMasks()) {
        m_and->fill(0xFFFFFFFFu);
        m_xor->fill(0xFF000000u);
    }
    m_clean = true;
    m_knownDirty = false;
}

void COverlaySurface::Discard(const RECT& r)
{
    if (m_clean || !HasMasks())
        return;
    // RECT excludes its right and bottom edges and QRect includes them, hence the minus one: 10 to
    // 20 covers 10 to 19.
    const QRect area = QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1))
                           .intersected(QRect(0, 0, m_size.cx, m_size.cy));
    if (area.isEmpty())
        return;
    QPainter a(m_and.get());
    a.fillRect(area, QColor(255, 255, 255));
    QPainter x(m_xor.get());
    x.fillRect(area, QColor(0, 0, 0));
    // The last drawing may just have been erased, so IsClean has to scan again; m_clean stays
    // false because other areas may still hold some.
    m_knownDirty = false;
}

bool COverlaySurface::IsClean() const
{
    if (m_clean || !HasMasks())
        return true;
    if (m_knownDirty)
        return false;
    // Drawing may have cancelled itself out (XOR twice); look once and remember.
    for (int y = 0; y < m_xor->height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(m_and->constScanLine(y));
        const auto* x = reinterpret_cast<const QRgb*>(m_xor->constScanLine(y));
        // The top byte of an RGB32 pixel carries no colour, so it is masked off.
        for (int i = 0; i < m_xor->width(); ++i)
            if ((a[i] & 0xFFFFFF) != 0xFFFFFF || (x[i] & 0xFFFFFF) != 0) {
                m_knownDirty = true;
                return false;
            }
    }
    // Drawing that cancelled itself out leaves nothing to keep: the masks go until something draws.
    *m_and = QImage();
    *m_xor = QImage();
    m_clean = true;
    return true;
}

void COverlaySurface::Composite(QPainter& painter) const
{
    if (IsClean())
        return;
    painter.save();
    // AND must come before XOR: with 0xF0 below, AND 0x0F and XOR 0xFF give 0xFF, while the
    // reverse order gives 0x0F.
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(0, 0, *m_and);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(0, 0, *m_xor);
    painter.restore();
}
