// CDC: targets, device capabilities, saved states, mapping modes, selected objects and clipping.
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <cmath>
#include <framework/ui/drawing/CBitmap.h>
#include <framework/ui/drawing/CBrush.h>
#include <framework/ui/drawing/CFont.h>
#include <framework/ui/drawing/CPen.h>
#include <framework/ui/drawing/COverlaySurface.h>
#include <framework/ui/drawing/CRgn.h>
#include <framework/ui/drawing/DCImpl.h>
#include <framework/ui/drawing/EmfRecorder.h>

namespace {

// Halves go up on both sides of zero: 1.5 gives 2 and -1.5 gives -1. Rounding away from zero would
// shift edges by a pixel where coordinates turn negative.
int roundHalfUp(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

// The cast is unchecked, so the index must name a stock object of type T.
template <class T> T* stock(int index)
{
    return static_cast<T*>(CGdiObject::GetStockObject(index));
}

} // namespace

CDC::Impl::Impl()
{
    reset();
}

// Returns to the default state with stock objects selected. For pen, brush and font the state
// holds both the object, to answer as the previous selection, and a copy of its description. The
// target, the metrics and a selected bitmap are left alone.
void CDC::Impl::reset()
{
    st = DCState{};
    st.penObject = stock<CPen>(BLACK_PEN);
    st.brushObject = stock<CBrush>(WHITE_BRUSH);
    st.fontObject = stock<CFont>(SYSTEM_FONT);
    st.penObject->GetLogPen(&st.pen);
    st.brushObject->GetLogBrush(&st.brush);
    st.fontObject->GetLogFont(&st.font);
    saved.clear();
}

// Drops the old target first. If the painter cannot start, painter and device stay null, so the
// context does not pass for one with a target.
bool CDC::Impl::begin(QPaintDevice* target)
{
    end();
    ownPainter = std::make_unique<QPainter>();
    if (!ownPainter->begin(target)) {
        ownPainter.reset();
        return false;
    }
    device = target;
    painter = ownPainter.get();
    paged = dynamic_cast<QPagedPaintDevice*>(target) != nullptr;
    // Needs device and painter in place: the metrics come from the device, and the painter's
    // engine decides whether the target counts as a metafile.
    computeMetrics();
    return true;
}

// Finishes a painter this context made; one given to AttachPainter is merely forgotten and stays
// active for its owner. The metrics and the paged flag survive.
void CDC::Impl::end()
{
    if (ownPainter && ownPainter->isActive())
        ownPainter->end();
    ownPainter.reset();
    painter = nullptr;
    device = nullptr;
}

DeviceMetrics DeviceMetrics::Raster(int width, int height, int dpiX, int dpiY, int technology)
{
    DeviceMetrics m;
    m.dpiX = dpiX;
    m.dpiY = dpiY;
    m.width = m.physicalWidth = width;
    m.height = m.physicalHeight = height;
    m.technology = technology;
    return m;
}

int DeviceMetrics::Caps(int index) const
{
    switch (index) {
    case TECHNOLOGY:
        return technology;
    case HORZSIZE:
        // Pixels to millimetres: 1920 pixels at 96 dpi are 1920 * 25.4 / 96 = 508 mm.
        return roundHalfUp(width * 25.4 / dpiX);
    case VERTSIZE:
        return roundHalfUp(height * 25.4 / dpiY);
    case HORZRES:
        return width;
    case VERTRES:
        return height;
    case BITSPIXEL:
        return bitsPerPixel;
    case PLANES:
        return 1;
    case NUMCOLORS:
        // Up to 8 bits the count is a power of two, so 8 bits give 256; deeper devices answer -1.
        return bitsPerPixel > 8 ? -1 : 1 << bitsPerPixel;
    case RASTERCAPS:
        return technology == DT_METAFILE ? 0 : RC_BITBLT | RC_BITMAP64 | RC_STRETCHBLT | RC_DI_BITMAP;
    case LOGPIXELSX:
        return dpiX;
    case LOGPIXELSY:
        return dpiY;
    case PHYSICALWIDTH:
        // Sheet size and offsets have a meaning for printers; other targets answer 0.
        return technology == DT_RASPRINTER ? physicalWidth : 0;
    case PHYSICALHEIGHT:
        return technology == DT_RASPRINTER ? physicalHeight : 0;
    case PHYSICALOFFSETX:
        return technology == DT_RASPRINTER ? offsetX : 0;
    case PHYSICALOFFSETY:
        return technology == DT_RASPRINTER ? offsetY : 0;
    default:
        return 0;
    }
}

void CDC::Impl::computeMetrics()
{
    // Metrics set by SetMetrics or taken over by a memory context win over what the device says.
    if (metricsOverridden || !device)
        return;
    DeviceMetrics m;
    m.dpiX = device->logicalDpiX();
    m.dpiY = device->logicalDpiY();
    // An image at a device pixel ratio above 1 is drawn on in the window's pixels, as a widget is.
    const auto* image = device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
    const QSize size = image != nullptr ? image->deviceIndependentSize().toSize() : QSize(device->width(), device->height());
    m.width = m.physicalWidth = size.width();
    m.height = m.physicalHeight = size.height();
    m.bitsPerPixel = device->depth();
    if (auto* pagedDevice = dynamic_cast<QPagedPaintDevice*>(device)) {
        const QPageLayout layout = pagedDevice->pageLayout();
        // For paged devices the drawable size is the paint rectangle inside the margins, while the
        // physical size is the full sheet; the offsets tell where the first lies in the second.
        // Both are computed with the horizontal resolution.
        const QRect full = layout.fullRectPixels(m.dpiX);
        const QRect paint = layout.paintRectPixels(m.dpiX);
        m.physicalWidth = full.width();
        m.physicalHeight = full.height();
        m.offsetX = paint.left();
        m.offsetY = paint.top();
        m.width = paint.width();
        m.height = paint.height();
        m.bitsPerPixel = 24;
        m.technology = DT_RASPRINTER;
    } else if (painter && painter->paintEngine() &&
               (painter->paintEngine()->type() == QPaintEngine::SVG ||
                painter->paintEngine()->type() == QPaintEngine::Picture)) {
        m.technology = DT_METAFILE;
    }
    metrics = m;
}

// Tells whether the target takes raster operations: an overlay does, and so do the raster and
// picture engines. An SVG engine counts as a metafile in the metrics as well, yet is refused here.
bool CDC::Impl::rasterOps() const
{
    if (overlay)
        return true;
    if (!painter || !painter->paintEngine())
        return false;
    const auto type = painter->paintEngine()->type();
    return type == QPaintEngine::Raster || type == QPaintEngine::Picture;
}

// --- CDC: targets ------------------------------------------------------------------------------

CDC::CDC() : m_impl(std::make_unique<Impl>()) {}

CDC::~CDC()
{
    m_impl->end();
}

BOOL CDC::CreateForDevice(QPaintDevice* device)
{
    if (!device || IsValid())
        return false;
    m_impl->reset();
    return m_impl->begin(device);
}

// Borrows a painter that is already active. The caller keeps ownership and must leave it alive
// until DeleteDC or another call lets go of it.
BOOL CDC::AttachPainter(QPainter* painter)
{
    if (!painter || !painter->isActive() || IsValid())
        return false;
    m_impl->reset();
    m_impl->painter = painter;
    m_impl->device = painter->device();
    m_impl->computeMetrics();
    return true;
}

// A memory context is valid before it has anything to draw on; SelectObject with a bitmap supplies
// the painter. It takes resolution and pixel ratio from dc so that mapping modes and new bitmaps
// match it, but counts as a display even when dc is a printer.
BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    if (IsValid())
        return false;
    m_impl->reset();
    m_impl->memoryDC = true;
    m_impl->memoryRatio = dc ? dc->GetDevicePixelRatio() : 1.0;
    m_impl->metrics = dc ? dc->GetMetrics() : DeviceMetrics::Raster(1920, 1080);
    m_impl->metrics.technology = DT_RASDISPLAY;
    m_impl->metricsOverridden = true;
    return true;
}

BOOL CDC::DeleteDC()
{
    if (!IsValid())
        return false;
    // The painter must be finished before the bitmap is let go, since the bitmap's owner may then
    // delete the image. Clearing the override lets the next target's own metrics take effect.
    m_impl->end();
    m_impl->memoryDC = false;
    if (m_impl->bitmap)
        m_impl->bitmap->m_selectedInto = nullptr;
    m_impl->bitmap = nullptr;
    m_impl->metricsOverridden = false;
    m_impl->reset();
    return true;
}

bool CDC::IsValid() const
{
    return m_impl->painter || m_impl->memoryDC || m_impl->overlay;
}

// A real device comes first, then the overlay. The stored ratio serves a memory context with no
// bitmap selected; once one is, the image's own ratio counts.
double CDC::GetDevicePixelRatio() const
{
    if (m_impl->device != nullptr) {
        return m_impl->device->devicePixelRatioF();
    }
    if (m_impl->overlay != nullptr) {
        return m_impl->overlay->GetRatio();
    }
    return m_impl->memoryDC ? m_impl->memoryRatio : 1.0;
}

const DeviceMetrics& CDC::GetMetrics() const
{
    return m_impl->metrics;
}

// The values stay in force for targets begun later too, until DeleteDC clears the override.
void CDC::SetMetrics(const DeviceMetrics& metrics)
{
    m_impl->metrics = metrics;
    m_impl->metricsOverridden = true;
}

int CDC::GetDeviceCaps(int index) const
{
    return m_impl->metrics.Caps(index);
}

bool CDC::IsPrinting() const
{
    return m_impl->metrics.technology == DT_RASPRINTER;
}

bool CDC::IsRasterTarget() const
{
    return m_impl->rasterOps();
}

QPainter* CDC::GetPainter() const
{
    return m_impl->painter;
}

// --- Printer documents -------------------------------------------------------------------------

int CDC::StartDoc(const char*)
{
    // Succeeds for a paged device with no document open; -1 is the failure answer of all the
    // document calls.
    if (!m_impl->paged || m_impl->docStarted)
        return -1;
    m_impl->docStarted = true;
    m_impl->anyPage = false;
    return 1;
}

int CDC::StartPage()
{
    if (!m_impl->paged || m_impl->pageStarted || !m_impl->painter)
        return -1;
    // The painter opened the first sheet; every later page asks the device for a fresh one.
    if (m_impl->anyPage && !static_cast<QPagedPaintDevice*>(m_impl->device)->newPage())
        return -1;
    m_impl->pageStarted = true;
    m_impl->anyPage = true;
    return 1;
}

int CDC::EndPage()
{
    if (!m_impl->pageStarted)
        return -1;
    m_impl->pageStarted = false;
    return 1;
}

int CDC::EndDoc()
{
    if (!m_impl->docStarted)
        return -1;
    m_impl->docStarted = false;
    m_impl->pageStarted = false;
    // Ending the painter completes the output and leaves the context without a target. As end()
    // keeps the paged flag, it is cleared here, or another StartDoc would succeed with nothing to
    // print on.
    m_impl->end();
    m_impl->paged = false;
    return 1;
}

int CDC::AbortDoc()
{
    if (!m_impl->docStarted)
        return -1;
    m_impl->docStarted = false;
    m_impl->pageStarted = false;
    m_impl->end();
    m_impl->paged = false;
    return 1;
}

// --- Saved states ------------------------------------------------------------------------------

int CDC::SaveDC()
{
    // The result is a level counted from 1, which RestoreDC accepts. The selected bitmap is not
    // part of the state, so saving and restoring do not affect it.
    m_impl->saved.push_back(m_impl->st);
    return static_cast<int>(m_impl->saved.size());
}

BOOL CDC::RestoreDC(int savedDC)
{
    auto& saved = m_impl->saved;
    // Negative values count back from the newest state, positive ones are levels from SaveDC. With
    // three states saved, -1 picks index 2 and 1 picks index 0. The state restored and those saved
    // after it are discarded.
    const int index = savedDC < 0 ? static_cast<int>(saved.size()) + savedDC : savedDC - 1;
    if (savedDC == 0 || index < 0 || index >= static_cast<int>(saved.size()))
        return false;
    m_impl->st = saved[static_cast<size_t>(index)];
    saved.resize(static_cast<size_t>(index));
    return true;
}

// --- Mapping -----------------------------------------------------------------------------------

QPointF CDC::Impl::toDeviceF(double x, double y) const
{
    // Shifts by the window origin, scales by viewport over window extent, then shifts by the
    // viewport origin. In MM_TWIPS at 96 dpi with zero origins, (1440, 1440) becomes (96, -96).
    // The setters refuse zero window extents, so the division holds.
    return {(x - st.windowOrg.x) * st.viewportExt.cx / st.windowExt.cx + st.viewportOrg.x,
            (y - st.windowOrg.y) * st.viewportExt.cy / st.windowExt.cy + st.viewportOrg.y};
}

QPoint CDC::Impl::toDevice(int x, int y) const
{
    const QPointF p = toDeviceF(x, y);
    return {roundHalfUp(p.x()), roundHalfUp(p.y())};
}

// The inverse of toDeviceF, rounded to whole units. A round trip can lose detail: at 15 twips per
// pixel, x = 7 maps to pixel 0 and comes back as 0.
CPoint CDC::Impl::toLogical(double x, double y) const
{
    return {roundHalfUp((x - st.viewportOrg.x) * st.windowExt.cx / st.viewportExt.cx + st.windowOrg.x),
            roundHalfUp((y - st.viewportOrg.y) * st.windowExt.cy / st.viewportExt.cy + st.windowOrg.y)};
}

// Edges are rounded, not widths, so rectangles sharing a logical edge meet without gap or overlap.
// The corners are sorted because the metric modes turn y around; right and bottom stay exclusive.
QRect CDC::Impl::toDeviceRect(int l, int t, int r, int b) const
{
    const QPoint a = toDevice(l, t);
    const QPoint c = toDevice(r, b);
    const int left = std::min(a.x(), c.x());
    const int top = std::min(a.y(), c.y());
    return QRect(left, top, std::max(a.x(), c.x()) - left, std::max(a.y(), c.y()) - top);
}

int CDC::Impl::toDeviceWidth(int logical) const
{
    return roundHalfUp(std::abs(logical * scaleX()));
}

// Makes both axes scale alike by shrinking the viewport extent of the axis with the larger scale,
// keeping its sign. A window of 100 x 100 in a viewport of 200 x 100 has scales 2 and 1, so the
// viewport becomes 100 x 100. The minimum of 1 avoids a zero extent, by which toLogical would
// divide.
void CDC::Impl::fixIsotropic()
{
    if (st.mapMode != MM_ISOTROPIC)
        return;
    const double xs = std::abs(scaleX());
    const double ys = std::abs(scaleY());
    if (xs > ys) {
        const int v = std::max(1, roundHalfUp(std::abs(st.windowExt.cx) * ys));
        st.viewportExt.cx = st.viewportExt.cx < 0 ? -v : v;
    } else if (ys > xs) {
        const int v = std::max(1, roundHalfUp(std::abs(st.windowExt.cy) * xs));
        st.viewportExt.cy = st.viewportExt.cy < 0 ? -v : v;
    }
}

int CDC::SetMapMode(int mode)
{
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    auto& st = m_impl->st;
    const int previous = st.mapMode;
    st.mapMode = mode;
    // One inch of logical units covers one inch of device pixels. The negative height makes y grow
    // upwards.
    auto metric = [&](int unitsPerInch) {
        st.windowExt = CSize(unitsPerInch, unitsPerInch);
        st.viewportExt = CSize(m_impl->metrics.dpiX, -m_impl->metrics.dpiY);
    };
    switch (mode) {
    case MM_TEXT:
        st.windowExt = st.viewportExt = CSize(1, 1);
        break;
    case MM_LOMETRIC:
    // Isotropic mode starts with units of 0.1 mm, 254 to the inch, and then lets the extents be
    // changed.
    case MM_ISOTROPIC:
        metric(254);
        break;
    case MM_HIMETRIC:
        metric(2540);
        break;
    case MM_LOENGLISH:
        metric(100);
        break;
    case MM_HIENGLISH:
        metric(1000);
        break;
    case MM_TWIPS:
        metric(1440);
        break;
    default: // MM_ANISOTROPIC keeps the extents in force
        break;
    }
    m_impl->fixIsotropic();
    return previous;
}

int CDC::GetMapMode() const
{
    return m_impl->st.mapMode;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    const CPoint previous = m_impl->st.windowOrg;
    m_impl->st.windowOrg = CPoint(x, y);
    return previous;
}

CPoint CDC::GetWindowOrg() const
{
    return m_impl->st.windowOrg;
}

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    const CPoint p = m_impl->st.windowOrg;
    return SetWindowOrg(p.x + dx, p.y + dy);
}

// In the fixed modes the call changes nothing but still answers the current extent. In
// MM_ISOTROPIC set the window before the viewport, as each call shrinks the viewport in force.
// With both meant to be 200 x 100, window first ends at a viewport of 200 x 100; viewport first,
// from the default window of 254 x 254, ends at 100 x 50.
CSize CDC::SetWindowExt(int cx, int cy)
{
    auto& st = m_impl->st;
    const CSize previous = st.windowExt;
    if (cx == 0 || cy == 0)
        return CSize();
    if (st.mapMode == MM_ISOTROPIC || st.mapMode == MM_ANISOTROPIC) {
        st.windowExt = CSize(cx, cy);
        m_impl->fixIsotropic();
    }
    return previous;
}

CSize CDC::GetWindowExt() const
{
    return m_impl->st.windowExt;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    const CPoint previous = m_impl->st.viewportOrg;
    m_impl->st.viewportOrg = CPoint(x, y);
    return previous;
}

CPoint CDC::GetViewportOrg() const
{
    return m_impl->st.viewportOrg;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    const CPoint p = m_impl->st.viewportOrg;
    return SetViewportOrg(p.x + dx, p.y + dy);
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    auto& st = m_impl->st;
    const CSize previous = st.viewportExt;
    if (cx == 0 || cy == 0)
        return CSize();
    if (st.mapMode == MM_ISOTROPIC || st.mapMode == MM_ANISOTROPIC) {
        st.viewportExt = CSize(cx, cy);
        m_impl->fixIsotropic();
    }
    return previous;
}

CSize CDC::GetViewportExt() const
{
    return m_impl->st.viewportExt;
}

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    const CSize e = m_impl->st.viewportExt;
    if (xDenom == 0 || yDenom == 0)
        return CSize();
    // The product is formed in 64 bits so that it cannot overflow before the division, which
    // truncates. An extent of 1 scaled by 1/2 gives 0, which SetViewportExt refuses, leaving the
    // extent as it was.
    return SetViewportExt(static_cast<int>(std::int64_t(e.cx) * xNum / xDenom),
                          static_cast<int>(std::int64_t(e.cy) * yNum / yDenom));
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    const CSize e = m_impl->st.windowExt;
    if (xDenom == 0 || yDenom == 0)
        return CSize();
    return SetWindowExt(static_cast<int>(std::int64_t(e.cx) * xNum / xDenom),
                        static_cast<int>(std::int64_t(e.cy) * yNum / yDenom));
}

void CDC::LPtoDP(POINT* points, int count) const
{
    for (int i = 0; i < count; ++i) {
        const QPoint d = m_impl->toDevice(points[i]);
        points[i] = POINT{d.x(), d.y()};
    }
}

// Treats the rectangle as its two corner points. Unlike toDeviceRect it does not sort them, so in
// modes where y grows upwards top and bottom can come out swapped.
void CDC::LPtoDP(RECT* rect) const
{
    LPtoDP(reinterpret_cast<POINT*>(rect), 2);
}

void CDC::LPtoDP(SIZE* size) const
{
    // A size has no position, so the origins are left out, and the absolute scale keeps a positive
    // size positive when an axis is mirrored.
    size->cx = roundHalfUp(size->cx * std::abs(m_impl->scaleX()));
    size->cy = roundHalfUp(size->cy * std::abs(m_impl->scaleY()));
}

void CDC::DPtoLP(POINT* points, int count) const
{
    for (int i = 0; i < count; ++i)
        points[i] = m_impl->toLogical(points[i].x, points[i].y);
}

void CDC::DPtoLP(RECT* rect) const
{
    DPtoLP(reinterpret_cast<POINT*>(rect), 2);
}

void CDC::DPtoLP(SIZE* size) const
{
    size->cx = roundHalfUp(size->cx / std::abs(m_impl->scaleX()));
    size->cy = roundHalfUp(size->cy / std::abs(m_impl->scaleY()));
}

void CDC::LPtoHIMETRIC(SIZE* size) const
{
    // Goes through whole device pixels, so the result is as coarse as the device: 96 pixels at 96
    // dpi give 2540, or 25.4 mm.
    LPtoDP(size);
    size->cx = roundHalfUp(size->cx * 2540.0 / m_impl->metrics.dpiX);
    size->cy = roundHalfUp(size->cy * 2540.0 / m_impl->metrics.dpiY);
}

void CDC::HIMETRICtoLP(SIZE* size) const
{
    size->cx = roundHalfUp(size->cx * m_impl->metrics.dpiX / 2540.0);
    size->cy = roundHalfUp(size->cy * m_impl->metrics.dpiY / 2540.0);
    DPtoLP(size);
}

// --- Selected objects --------------------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pen)
{
    LOGPEN lp;
    // A pen that was not created has no description and is refused with the selection unchanged.
    // The context keeps the pointer without owning it, to return it at the next selection; brushes
    // and fonts work the same way.
    if (!pen || !pen->GetLogPen(&lp))
        return nullptr;
    CPen* previous = m_impl->st.penObject;
    m_impl->st.pen = lp;
    m_impl->st.penObject = pen;
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    LOGBRUSH lb;
    if (!brush || !brush->GetLogBrush(&lb))
        return nullptr;
    CBrush* previous = m_impl->st.brushObject;
    m_impl->st.brush = lb;
    m_impl->st.brushObject = brush;
    return previous;
}

CFont* CDC::SelectObject(CFont* font)
{
    LOGFONT lf;
    if (!font || !font->GetLogFont(&lf))
        return nullptr;
    CFont* previous = m_impl->st.fontObject;
    m_impl->st.font = lf;
    m_impl->st.fontObject = font;
    return previous;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    // Only memory contexts hold bitmaps; selecting none (or the previous null) releases the current one.
    if (!m_impl->memoryDC)
        return nullptr;
    if (bitmap && !bitmap->GetImage())
        return nullptr;
    CBitmap* previous = m_impl->bitmap;
    // The painter on the old image must end before the bitmap is released, as its owner may delete
    // it or select it elsewhere right away.
    m_impl->end();
    if (previous)
        previous->m_selectedInto = nullptr;
    // A bitmap lives in one context at a time; take it from the one that holds it.
    if (bitmap && bitmap->m_selectedInto && bitmap->m_selectedInto != this)
        bitmap->m_selectedInto->SelectObject(static_cast<CBitmap*>(nullptr));
    m_impl->bitmap = bitmap;
    if (bitmap) {
        bitmap->m_selectedInto = this;
        QImage* image = bitmap->GetImage();
        m_impl->ownPainter = std::make_unique<QPainter>(image);
        m_impl->painter = m_impl->ownPainter.get();
        m_impl->device = image;
        const QSize size = image->deviceIndependentSize().toSize();
        // Width and height follow the bitmap in unscaled units, so the default clip covers just
        // its area; the resolution taken over at creation stays.
        m_impl->metrics.width = m_impl->metrics.physicalWidth = size.width();
        m_impl->metrics.height = m_impl->metrics.physicalHeight = size.height();
    }
    return previous;
}

int CDC::SelectObject(CRgn* region)
{
    return SelectClipRgn(region);
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (!object)
        return nullptr;
    switch (object->GetObjectKind()) {
    case CGdiObject::Kind::Pen:
        return SelectObject(static_cast<CPen*>(object));
    case CGdiObject::Kind::Brush:
        return SelectObject(static_cast<CBrush*>(object));
    case CGdiObject::Kind::Font:
        return SelectObject(static_cast<CFont*>(object));
    case CGdiObject::Kind::Bitmap:
        return SelectObject(static_cast<CBitmap*>(object));
    case CGdiObject::Kind::Region:
        // A region is copied into the clip and not held as a selected object, so there is no
        // previous one to return.
        SelectClipRgn(static_cast<CRgn*>(object));
        return nullptr;
    }
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return SelectObject(CGdiObject::GetStockObject(index));
}

CPen* CDC::GetCurrentPen() const
{
    return m_impl->st.penObject;
}
CBrush* CDC::GetCurrentBrush() const
{
    return m_impl->st.brushObject;
}
CFont* CDC::GetCurrentFont() const
{
    return m_impl->st.fontObject;
}
QFont CDC::GetDeviceFont() const
{
    return m_impl->deviceFont(m_impl->st.font);
}
CBitmap* CDC::GetCurrentBitmap() const
{
    return m_impl->bitmap;
}

namespace {
template <class T> T exchange(T& field, T value)
{
    T previous = field;
    field = value;
    return previous;
}
} // namespace

COLORREF CDC::SetTextColor(COLORREF c)
{
    // Keeps the three colour bytes and drops the top one, so 0xFF0000FF is stored as 0x0000FF.
    return exchange(m_impl->st.textColor, c & 0xFFFFFF);
}
COLORREF CDC::GetTextColor() const
{
    return m_impl->st.textColor;
}
COLORREF CDC::SetBkColor(COLORREF c)
{
    return exchange(m_impl->st.bkColor, c & 0xFFFFFF);
}
COLORREF CDC::GetBkColor() const
{
    return m_impl->st.bkColor;
}

int CDC::SetBkMode(int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return exchange(m_impl->st.bkMode, mode);
}

int CDC::GetBkMode() const
{
    return m_impl->st.bkMode;
}
unsigned CDC::SetTextAlign(unsigned flags)
{
    return exchange(m_impl->st.textAlign, flags);
}
unsigned CDC::GetTextAlign() const
{
    return m_impl->st.textAlign;
}

int CDC::SetROP2(int mode)
{
    // The check relies on the modes being numbered without gaps between these two. 0 lies outside
    // the range and tells the caller that nothing changed.
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return exchange(m_impl->st.rop2, mode);
}

int CDC::GetROP2() const
{
    return m_impl->st.rop2;
}

int CDC::SetPolyFillMode(int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return exchange(m_impl->st.polyFillMode, mode);
}

int CDC::GetPolyFillMode() const
{
    return m_impl->st.polyFillMode;
}
int CDC::SetStretchBltMode(int mode)
{
    return exchange(m_impl->st.stretchMode, mode);
}
int CDC::GetStretchBltMode() const
{
    return m_impl->st.stretchMode;
}

// --- Clipping ----------------------------------------------------------------------------------

namespace {
// Stands in for the clip when none is set, so that combining with it starts from the full device
// area in device pixels.
QRegion wholeDevice(const DeviceMetrics& m)
{
    return QRegion(0, 0, m.width, m.height);
}
} // namespace

int CDC::SelectClipRgn(CRgn* region)
{
    return SelectClipRgn(region, RGN_COPY);
}

// The region is taken in device pixels and does not pass through the mapping mode, unlike the
// rectangles of IntersectClipRect. With RGN_COPY a null or empty-handed region removes the clip;
// the other modes need a region and answer RGN_ERROR.
int CDC::SelectClipRgn(CRgn* region, int mode)
{
    auto& clip = m_impl->st.clip;
    if (!region || !region->GetRegion()) {
        if (mode != RGN_COPY)
            return RGN_ERROR;
        clip.reset();
        return SIMPLEREGION;
    }
    const QRegion& r = *region->GetRegion();
    const QRegion current = clip.value_or(wholeDevice(m_impl->metrics));
    switch (mode) {
    case RGN_COPY:
        clip = r;
        break;
    case RGN_AND:
        clip = current.intersected(r);
        break;
    case RGN_OR:
        clip = current.united(r);
        break;
    case RGN_XOR:
        clip = current.xored(r);
        break;
    case RGN_DIFF:
        clip = current.subtracted(r);
        break;
    default:
        return RGN_ERROR;
    }
    return CRgn::Complexity(*clip);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    auto& clip = m_impl->st.clip;
    // The rectangle is mapped now and stored in device pixels, so a later change of origin or
    // mapping mode does not move the clip.
    const QRect r = m_impl->toDeviceRect(left, top, right, bottom);
    clip = clip.value_or(wholeDevice(m_impl->metrics)).intersected(QRegion(r));
    return CRgn::Complexity(*clip);
}

int CDC::IntersectClipRect(const RECT* r)
{
    return r ? IntersectClipRect(r->left, r->top, r->right, r->bottom) : 0;
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    auto& clip = m_impl->st.clip;
    const QRect r = m_impl->toDeviceRect(left, top, right, bottom);
    clip = clip.value_or(wholeDevice(m_impl->metrics)).subtracted(QRegion(r));
    return CRgn::Complexity(*clip);
}

int CDC::ExcludeClipRect(const RECT* r)
{
    return r ? ExcludeClipRect(r->left, r->top, r->right, r->bottom) : 0;
}

int CDC::GetClipBox(RECT* rect) const
{
    const QRegion region = m_impl->st.clip.value_or(wholeDevice(m_impl->metrics));
    const QRect box = region.boundingRect();
    // QRect's right and bottom are the last pixels inside, while a RECT ends one past them: pixels
    // 0 to 99 give an edge of 100. The box is then turned back into logical units.
    CRect r = box.isEmpty() ? CRect() : CRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    DPtoLP(&r);
    *rect = r;
    return CRgn::Complexity(region);
}

BOOL CDC::PtVisible(int x, int y) const
{
    const QPoint p = m_impl->toDevice(x, y);
    return m_impl->st.clip.value_or(wholeDevice(m_impl->metrics)).contains(p);
}

BOOL CDC::RectVisible(const RECT* r) const
{
    // Corners may come in either order, since toDeviceRect sorts them. One shared pixel with the
    // clip is enough.
    const QRect d = m_impl->toDeviceRect(r->left, r->top, r->right, r->bottom);
    return m_impl->st.clip.value_or(wholeDevice(m_impl->metrics)).intersects(d);
}

// Turning clipping off matters as much as setting it, because the painter may still carry the clip
// of an earlier state. QPainter reads the region through its current transform, while st.clip is
// in device pixels, so the two agree when the painter has no transform.
void CDC::Impl::applyClip(QPainter& p) const
{
    if (st.clip)
        p.setClipRegion(*st.clip);
    else
        p.setClipping(false);
}
