// CDC: lines, shapes, fills, pixels, block transfers and metafile playback.
#include <QtGui/QPainterPath>
#include <QtGui/QPicture>
#include <QtGui/QPolygon>
#include <cmath>
#include <framework/ui/drawing/CBitmap.h>
#include <framework/ui/drawing/CBrush.h>
#include <framework/ui/drawing/CEnhMetaFile.h>
#include <framework/ui/drawing/CRgn.h>
#include <framework/ui/drawing/DCImpl.h>
#include <framework/ui/drawing/EmfRecorder.h>

namespace {

// GDI outlines a rectangle along its inner edge pixels, so the drawn figure stops one pixel short of the
// exclusive right and bottom.
QRect figureRect(const QRect& r)
{
    // Width and height are held at 0 or more, so an empty rectangle shrinks to a point and does
    // not turn inside out. A 10 by 6 rectangle at the origin becomes 9 by 5, whose one-pixel
    // outline covers columns 0 to 9 and rows 0 to 5.
    return QRect(r.x(), r.y(), std::max(0, r.width() - 1), std::max(0, r.height() - 1));
}

// Widens a line's rectangle by half the pen on each side, for the bounds a metafile keeps. A pen
// of 5 adds 2 pixels, while pens of 0 and 1 add none.
QRect boundsOf(const QRect& r, int penWidth)
{
    const int grow = std::max(1, penWidth) / 2;
    return r.adjusted(-grow, -grow, grow, grow);
}

// Qt angles (1/16 degree, counter-clockwise on screen) of a GDI arc from the start radial to the end one.
std::pair<int, int> arcAngles(const QRect& r, QPoint start, QPoint end)
{
    const QPointF c = QRectF(r).center();
    // Screen y grows downwards, so it is negated to make angles grow counter-clockwise, as Qt
    // counts them. The radial points need not lie on the ellipse, since only their direction from
    // the centre is used.
    auto angle = [&](QPoint p) { return std::atan2(-(p.y() - c.y()), p.x() - c.x()) * 180.0 / M_PI; };
    double a1 = angle(start);
    double a2 = angle(end);
    // Counter-clockwise as seen on the device, whatever way the mapping points y.
    double span = a2 - a1;
    // A span of zero or less is taken once round, so equal radials give the whole ellipse. In a
    // 100 by 100 rectangle at the origin, start (100, 50) is 0 degrees and end (50, 0) is 90,
    // giving 0 and 1440 sixteenths; swapping them makes -90 into 270 degrees.
    while (span <= 0)
        span += 360.0;
    return {static_cast<int>(std::lround(a1 * 16)), static_cast<int>(std::lround(span * 16))};
}

// Answers null for a missing device and for one that is not an image, such as a printer. GetPixel
// and StretchBlt read pixels directly and fail on that null.
QImage* imageOf(QPaintDevice* device)
{
    return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
}

} // namespace

CPoint CDC::MoveTo(int x, int y)
{
    // The position is kept in logical units and mapped only when LineTo uses it, so a change of
    // mapping in between moves the start of the next line. The recorder gets device units at once.
    const CPoint previous = m_impl->st.currentPosition;
    m_impl->st.currentPosition = CPoint(x, y);
    if (m_impl->emf)
        m_impl->emf->moveTo(m_impl->toDevice(x, y));
    return previous;
}

CPoint CDC::GetCurrentPosition() const
{
    return m_impl->st.currentPosition;
}

BOOL CDC::LineTo(int x, int y)
{
    // Both ends go through the mapping in force now. The position advances even when nothing is
    // drawn, for instance with a null pen, so a chain of calls stays connected.
    auto& im = *m_impl;
    const QPoint from = im.toDevice(im.st.currentPosition);
    const QPoint to = im.toDevice(x, y);
    im.render(im.penInk(), [&](QPainter& p) { p.drawLine(from, to); });
    // The recorder is given only the end point and goes on from where its last move or line
    // stopped, which is why MoveTo has to be recorded as well.
    if (auto* emf = im.emfFor(true, false, false)) {
        emf->lineTo(to);
        emf->includeBounds(boundsOf(QRect(from, to).normalized(), im.toDeviceWidth(im.st.pen.lopnWidth.x)));
    }
    im.st.currentPosition = CPoint(x, y);
    return true;
}

namespace {
QPolygon devicePolygon(const CDC::Impl& im, const POINT* points, int count)
{
    // Points are mapped one by one and rounded to whole device pixels, so drawing and recording
    // work from the same coordinates. The caller has checked points and count.
    QPolygon polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon << im.toDevice(points[i]);
    return polygon;
}

// Wider pens than this, and shorter polylines, are stroked by the raster engine: a short line costs
// little either way, and a metafile played back strokes what it recorded.
constexpr int kWidestSweptPen = 8;
constexpr int kShortestSweptPolyline = 64;

// A wide solid pen joins and ends round: its line is the pen's round tip swept along the polyline. The
// raster engine strokes a long wide outline band after band, at a cost that grows with the outline's
// length times its height (a dense chromatogram's line costs tens of milliseconds); the same tip is the
// one-pixel line drawn once for each pixel of a disc as wide as the pen, which the engine draws at next to
// no cost. Painting a pixel twice with an opaque colour leaves it as once (a raster operation would not).
void drawPolyline(QPainter& p, const QPolygon& polygon)
{
    // The pen was set up by render, so its width is already in device pixels. Pens of one pixel
    // arrive with width 0 and take the ordinary path.
    const QPen pen = p.pen();
    const int width = pen.width();
    // Each condition guards the equality with a real stroke: round ends match the disc, opaque
    // plain painting bears repeated pixels, and the identity transform is needed because the sweep
    // replaces the transform and resets it afterwards. Drawing on overlay masks uses raster
    // operations and so falls through to the engine's stroke.
    const bool sweep = !pen.isCosmetic() && width > 1 && width <= kWidestSweptPen &&
                       polygon.size() >= kShortestSweptPolyline &&
                       pen.style() == Qt::SolidLine && pen.joinStyle() == Qt::RoundJoin &&
                       pen.capStyle() == Qt::RoundCap && pen.color().alpha() == 255 &&
                       p.compositionMode() == QPainter::CompositionMode_SourceOver &&
                       !p.testRenderHint(QPainter::Antialiasing) && p.paintEngine() != nullptr &&
                       p.paintEngine()->type() == QPaintEngine::Raster && p.transform().isIdentity();
    if (!sweep) {
        p.drawPolyline(polygon);
        return;
    }
    // Width 0 makes a one-pixel line. The square cap has its last pixel drawn, which a flat cap
    // would leave out, and the swept tip would then stop short.
    QPen tip(pen.color(), 0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(tip);
    // The disc's pixels around the line's pixel: an even width has its centre between pixels.
    const double centre = width % 2 == 0 ? 0.5 : 0.0;
    const double radius = 0.5 * width;
    // Width 4 tries offsets -2 to 1, whose centres lie at -1.5 to 1.5. The four corners have a
    // squared distance of 4.5, above 4, and are skipped, which leaves 12 passes. Width 3 tries -1
    // to 1 and keeps all 9, as 2 is below 2.25.
    for (int dy = -width / 2; dy <= (width - 1) / 2; ++dy)
        for (int dx = -width / 2; dx <= (width - 1) / 2; ++dx) {
            if ((dx + centre) * (dx + centre) + (dy + centre) * (dy + centre) > radius * radius)
                continue;
            p.setTransform(QTransform::fromTranslate(dx, dy));
            p.drawPolyline(polygon);
        }
    // Transform and pen go back to what they were on entry, so the caller's painter is unchanged
    // by the sweep.
    p.setTransform(QTransform());
    p.setPen(pen);
}
} // namespace

BOOL CDC::Polyline(const POINT* points, int count)
{
    // A line needs two points; with fewer the call fails before anything is drawn or recorded. The
    // current position is neither used nor moved, unlike in LineTo.
    if (!points || count < 2)
        return false;
    auto& im = *m_impl;
    const QPolygon polygon = devicePolygon(im, points, count);
    im.render(im.penInk(), [&](QPainter& p) { drawPolyline(p, polygon); });
    if (auto* emf = im.emfFor(true, false, false))
        emf->polyline(polygon);
    return true;
}

BOOL CDC::PolyPolyline(const POINT* points, const DWORD* counts, int polylines)
{
    if (!points || !counts || polylines <= 0)
        return false;
    auto& im = *m_impl;
    std::vector<QPolygon> lines;
    // The points of all lines lie end to end in one array, and at is the index where the current
    // line starts. Counts of 3 and 2 give lines at 0 and 3.
    for (int i = 0, at = 0; i < polylines; at += static_cast<int>(counts[i]), ++i) {
        // All lines are collected before any is drawn, so one short count fails the call and
        // leaves the target and the metafile untouched.
        if (counts[i] < 2)
            return false;
        lines.push_back(devicePolygon(im, points + at, static_cast<int>(counts[i])));
    }
    im.render(im.penInk(), [&](QPainter& p) {
        for (const QPolygon& line : lines)
            p.drawPolyline(line);
    });
    if (auto* emf = im.emfFor(true, false, false))
        emf->polyPolyline(lines);
    return true;
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    if (!points || count < 2)
        return false;
    auto& im = *m_impl;
    const QPolygon polygon = devicePolygon(im, points, count);
    // The fill mode matters only where the outline crosses itself: ALTERNATE leaves areas enclosed
    // an even number of times empty, WINDING goes by the direction of the edges. The recorder
    // learns the mode through emfFor.
    const auto rule = im.st.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    im.render(im.shapeInk(), [&](QPainter& p) { p.drawPolygon(polygon, rule); });
    if (auto* emf = im.emfFor(true, true, false))
        emf->polygon(polygon);
    return true;
}

BOOL CDC::PolyPolygon(const POINT* points, const int* counts, int polygons)
{
    if (!points || !counts || polygons <= 0)
        return false;
    auto& im = *m_impl;
    std::vector<QPolygon> shapes;
    QPainterPath path;
    // The polygons share one path so that the fill rule works across them. Under ALTERNATE a
    // square inside another becomes a hole; drawn one by one, the inner square would be filled
    // over the outer.
    path.setFillRule(im.st.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    for (int i = 0, at = 0; i < polygons; at += counts[i], ++i) {
        if (counts[i] < 2)
            return false;
        shapes.push_back(devicePolygon(im, points + at, counts[i]));
        path.addPolygon(shapes.back());
        // A polygon added to a path stays open unless its last point repeats the first. Closing it
        // lets the pen draw the final edge too.
        path.closeSubpath();
    }
    im.render(im.shapeInk(), [&](QPainter& p) { p.drawPath(path); });
    if (auto* emf = im.emfFor(true, true, false))
        emf->polyPolygon(shapes);
    return true;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    auto& im = *m_impl;
    const QRect r = im.toDeviceRect(left, top, right, bottom);
    im.render(im.shapeInk(), [&](QPainter& p) { p.drawRect(figureRect(r)); });
    // The recorder takes the full rectangle with its exclusive edges, not the shortened figure.
    // The one-pixel correction belongs to Qt's drawing alone, and the other rectangle-based shapes
    // follow the same split.
    if (auto* emf = im.emfFor(true, true, false))
        emf->rectangle(r);
    return true;
}

BOOL CDC::Rectangle(const RECT* r)
{
    return r && Rectangle(r->left, r->top, r->right, r->bottom);
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height)
{
    auto& im = *m_impl;
    const QRect r = im.toDeviceRect(left, top, right, bottom);
    // The corner is given as the width and height of an ellipse, while Qt wants radii, hence the
    // halving when drawn: a corner width of 10 pixels gives a radius of 5. The absolute value
    // allows for a mapping whose y points up.
    const QSize corner(im.toDeviceWidth(width),
                       static_cast<int>(std::lround(std::abs(height * im.scaleY()))));
    im.render(im.shapeInk(), [&](QPainter& p) {
        p.drawRoundedRect(figureRect(r), corner.width() / 2.0, corner.height() / 2.0, Qt::AbsoluteSize);
    });
    if (auto* emf = im.emfFor(true, true, false))
        emf->roundRect(r, corner);
    return true;
}

BOOL CDC::RoundRect(const RECT* r, POINT corner)
{
    return r && RoundRect(r->left, r->top, r->right, r->bottom, corner.x, corner.y);
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    auto& im = *m_impl;
    const QRect r = im.toDeviceRect(left, top, right, bottom);
    im.render(im.shapeInk(), [&](QPainter& p) { p.drawEllipse(figureRect(r)); });
    if (auto* emf = im.emfFor(true, true, false))
        emf->ellipse(r);
    return true;
}

BOOL CDC::Ellipse(const RECT* r)
{
    return r && Ellipse(r->left, r->top, r->right, r->bottom);
}

BOOL CDC::Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    auto& im = *m_impl;
    const QRect r = im.toDeviceRect(left, top, right, bottom);
    const QPoint start = im.toDevice(x1, y1);
    const QPoint end = im.toDevice(x2, y2);
    // The angles come from the mapped rectangle and points, so the direction is judged on the
    // device. The recorder gets the two points themselves, as a metafile arc is stored by its
    // radials.
    const auto [from, span] = arcAngles(r, start, end);
    im.render(im.penInk(), [&](QPainter& p) { p.drawArc(figureRect(r), from, span); });
    if (auto* emf = im.emfFor(true, false, false))
        emf->arc(EmfRecorder::ArcKind::Arc, r, start, end);
    return true;
}

BOOL CDC::Arc(const RECT* r, POINT start, POINT end)
{
    return r && Arc(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y);
}

BOOL CDC::Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    auto& im = *m_impl;
    const QRect r = im.toDeviceRect(left, top, right, bottom);
    const QPoint start = im.toDevice(x1, y1);
    const QPoint end = im.toDevice(x2, y2);
    const auto [from, span] = arcAngles(r, start, end);
    // Same geometry as Arc, but with the brush as well, since the wedge is closed through the
    // centre and filled.
    im.render(im.shapeInk(), [&](QPainter& p) { p.drawPie(figureRect(r), from, span); });
    if (auto* emf = im.emfFor(true, true, false))
        emf->arc(EmfRecorder::ArcKind::Pie, r, start, end);
    return true;
}

BOOL CDC::Pie(const RECT* r, POINT start, POINT end)
{
    return r && Pie(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y);
}

BOOL CDC::SetPixel(int x, int y, COLORREF colour)
{
    auto& im = *m_impl;
    const QPoint p = im.toDevice(x, y);
    // The ink is built here and not taken from the state, so the pixel is written as a plain copy
    // whatever raster operation is selected.
    Ink ink;
    ink.brush = true;
    ink.logBrush = LOGBRUSH{BS_SOLID, colour, 0};
    im.render(ink, [&](QPainter& painter) { painter.fillRect(QRect(p, QSize(1, 1)), painter.brush()); });
    if (im.emf) {
        // Called only to bring the recorder's shared state up to date, the clip above all; no pen,
        // brush or font is needed for a pixel.
        im.emfFor(false, false, false);
        im.emf->setPixel(p, colour);
    }
    return true;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    const QImage* image = imageOf(m_impl->device);
    if (!image)
        return CLR_INVALID;
    // The mapping counts device units, but an image of a scaled screen holds several pixels for
    // each. At a ratio of 2, position (10, 5) is read from pixel (20, 10).
    const QPoint p = (QPointF(m_impl->toDevice(x, y)) * image->devicePixelRatio()).toPoint();
    if (!image->rect().contains(p))
        return CLR_INVALID;
    return fromQRgb(image->pixel(p));
}

// --- Fills -----------------------------------------------------------------------------------

namespace {

// Fills device rectangles with a brush, ignoring the binary raster operation as GDI's pattern fills do.
void fillDeviceRects(CDC::Impl& im, const std::vector<QRect>& rects, const LOGBRUSH& brush,
                     int rop2 = R2_COPYPEN)
{
    // Only the rectangles' brush and the given operation go into the ink. With no pen there is no
    // outline, and the selected operation has no influence on the fill.
    Ink ink;
    ink.rop2 = rop2;
    ink.brush = true;
    ink.logBrush = brush;
    ink.bkColor = im.st.bkColor;
    ink.opaqueHatch = im.st.bkMode == OPAQUE && brush.lbStyle == BS_HATCHED;
    im.render(ink, [&](QPainter& p) {
        for (const QRect& r : rects)
            p.fillRect(r, p.brush());
    });
    if (auto* emf = im.emfFor(false, false, false)) {
        // These calls must follow emfFor, which has just synced the operation selected in the
        // context; here it is replaced by the fill's own. The next primitive's emfFor syncs the
        // selected one again.
        emf->syncRop2(rop2);
        emf->syncPen(LOGPEN{PS_NULL, {0, 0}, 0});
        emf->syncBrush(brush);
        // A polygon without a pen fills up to, not including, its right and bottom edges: the rectangle.
        for (const QRect& r : rects) {
            // The corners lie on the exclusive edges, computed from width and height because
            // QRect's right() and bottom() name the last pixel inside. A 10 by 5 rectangle at the
            // origin gives (0, 0), (10, 0), (10, 5) and (0, 5).
            QPolygon corners;
            corners << r.topLeft() << QPoint(r.left() + r.width(), r.top())
                    << QPoint(r.left() + r.width(), r.top() + r.height())
                    << QPoint(r.left(), r.top() + r.height());
            emf->polygon(corners);
        }
    }
}

} // namespace

void CDC::FillRect(const RECT* r, CBrush* brush)
{
    LOGBRUSH lb;
    // The brush is described as a LOGBRUSH and passed on directly, so the brush selected in the
    // context stays as it is.
    if (!r || !brush || !brush->GetLogBrush(&lb))
        return;
    fillDeviceRects(*m_impl, {m_impl->toDeviceRect(r->left, r->top, r->right, r->bottom)}, lb);
}

void CDC::FillSolidRect(const RECT* r, COLORREF colour)
{
    if (!r)
        return;
    // The framework fills through the background colour and leaves it set, and callers count on that.
    SetBkColor(colour);
    fillDeviceRects(*m_impl, {m_impl->toDeviceRect(r->left, r->top, r->right, r->bottom)},
                    LOGBRUSH{BS_SOLID, colour, 0});
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour)
{
    // A negative cx or cy is allowed, because the mapping to a device rectangle normalises it.
    // Draw3dRect depends on this.
    const CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, colour);
}

void CDC::FrameRect(const RECT* r, CBrush* brush)
{
    LOGBRUSH lb;
    if (!r || !brush || !brush->GetLogBrush(&lb))
        return;
    auto& im = *m_impl;
    const QRect d = im.toDeviceRect(r->left, r->top, r->right, r->bottom);
    if (d.isEmpty())
        return;
    // The frame is one logical unit thick, but at least one device pixel, so it does not vanish
    // when the mapping scales down.
    const int w = std::max(1, im.toDeviceWidth(1));
    const int h = std::max(1, static_cast<int>(std::lround(std::abs(im.scaleY()))));
    // Top and bottom strips take the full width and the sides only what is left between them, so
    // the strips do not share corners. For a 10 by 8 rectangle with h of 1, the bottom strip is
    // row 7 and the sides run from row 1 for 6 rows.
    fillDeviceRects(im,
                    {QRect(d.left(), d.top(), d.width(), h),
                     QRect(d.left(), d.bottom() + 1 - h, d.width(), h),
                     QRect(d.left(), d.top() + h, w, d.height() - 2 * h),
                     QRect(d.right() + 1 - w, d.top() + h, w, d.height() - 2 * h)},
                    lb);
}

void CDC::Draw3dRect(const RECT* r, COLORREF topLeft, COLORREF bottomRight)
{
    if (r)
        Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // The light strips stop one unit short, which leaves the top right and bottom left corners to
    // the second colour. That colour also remains as the background colour afterwards, through
    // FillSolidRect.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    // The width of -1 reaches back from the exclusive edge into the rectangle: with x of 10 and cx
    // of 20 it covers column 29, the last one inside. The bottom strip does the same with its
    // height.
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

void CDC::InvertRect(const RECT* r)
{
    // R2_NOT looks only at the destination, so the brush colour has no effect. A brush must still
    // be given, since render skips an ink with neither pen nor brush.
    if (r)
        fillDeviceRects(*m_impl, {m_impl->toDeviceRect(r->left, r->top, r->right, r->bottom)},
                        LOGBRUSH{BS_SOLID, 0, 0}, R2_NOT);
}

void CDC::DrawFocusRect(const RECT* r)
{
    if (!r)
        return;
    auto& im = *m_impl;
    const QRect d = im.toDeviceRect(r->left, r->top, r->right, r->bottom);
    if (d.isEmpty())
        return;
    // Each edge pixel once, so corners are not inverted twice.
    QPolygon dots;
    // The pattern hangs on device coordinates and not on the rectangle's corner, so the same
    // rectangle always yields the same dots.
    auto dot = [&](int x, int y) {
        if ((x + y) % 2 == 0)
            dots << QPoint(x, y);
    };
    for (int x = d.left(); x <= d.right(); ++x) {
        dot(x, d.top());
        if (d.height() > 1)
            dot(x, d.bottom());
    }
    for (int y = d.top() + 1; y < d.bottom(); ++y) {
        dot(d.left(), y);
        if (d.width() > 1)
            dot(d.right(), y);
    }
    Ink ink;
    // XOR with white inverts the dots, so drawing the same rectangle a second time removes it. The
    // selected pen and raster operation play no part.
    ink.rop2 = R2_XORPEN;
    ink.pen = true;
    ink.logPen = LOGPEN{PS_SOLID, {0, 0}, RGB(255, 255, 255)};
    im.render(ink, [&](QPainter& p) { p.drawPoints(dots); });
    if (im.emf)
        im.emf->includeBounds(d);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    LOGBRUSH lb;
    if (!region || !region->GetRegion() || !brush || !brush->GetLogBrush(&lb))
        return false;
    // A region is already in device units, so its rectangles are filled without passing through
    // the mapping. An empty region has none, and the call still succeeds.
    const QRegion& rgn = *region->GetRegion();
    fillDeviceRects(*m_impl, std::vector<QRect>(rgn.begin(), rgn.end()), lb);
    return true;
}

BOOL CDC::PaintRgn(CRgn* region)
{
    if (!region || !region->GetRegion())
        return false;
    const QRegion& rgn = *region->GetRegion();
    // Works like FillRgn with the brush selected in the context, which keeps its own style and may
    // be hatched.
    fillDeviceRects(*m_impl, std::vector<QRect>(rgn.begin(), rgn.end()), m_impl->st.brush);
    return true;
}

// --- Block transfers ---------------------------------------------------------------------------

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    if (!source)
        return PatBlt(x, y, width, height, rop);
    // The source rectangle has the same logical size in the source's own mapping; differing mappings
    // stretch, as GDI does.
    return StretchBlt(x, y, width, height, source, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, DWORD rop)
{
    bool readsSource = false;
    int rop2 = rop2ForRop3(rop, readsSource);
    // An operation that reads no source goes to PatBlt with the source ignored. A result of 0 must
    // not go that way: it marks MERGECOPY, handled below, or an operation that is refused.
    if (!readsSource && rop2 != 0)
        return PatBlt(x, y, width, height, rop);
    if (!source)
        return false;
    const QImage* sourceImage = imageOf(source->m_impl->device);
    if (!sourceImage)
        return false;
    auto& im = *m_impl;
    const QRect target = im.toDeviceRect(x, y, x + width, y + height);
    // The source's pixels, which an image of a scaled screen has more of than the context counts.
    const double ratio = sourceImage->devicePixelRatio();
    const QRect logical = source->m_impl->toDeviceRect(xSrc, ySrc, xSrc + srcWidth, ySrc + srcHeight);
    // Only the source rectangle is scaled to real pixels. At a ratio of 2, a 50 by 20 area at (10,
    // 5) becomes 100 by 40 at (20, 10), and the target stays in its own device units.
    const QRect from = ratio == 1.0 ? logical
                                    : QRect((QPointF(logical.topLeft()) * ratio).toPoint(),
                                            (QSizeF(logical.size()) * ratio).toSize());
    // The whole source is drawn as it is (shared, not copied): copying a large bitmap on every paint
    // costs more than drawing it.
    QImage part = (from == sourceImage->rect() ? *sourceImage : sourceImage->copy(from))
                      .convertToFormat(QImage::Format_RGB32);
    if (rop2 == 0) {
        if (rop != MERGECOPY)
            return false;
        // Source AND pattern: the brush colour masks every source pixel.
        const QRgb mask = qRgb(GetRValue(im.st.brush.lbColor), GetGValue(im.st.brush.lbColor),
                               GetBValue(im.st.brush.lbColor));
        for (int row = 0; row < part.height(); ++row) {
            // scanLine gives part its own pixels if it still shares them with the source bitmap,
            // so the masking does not write into the source. A pixel of C08040 under a mask of
            // FF00FF becomes C00040.
            auto* line = reinterpret_cast<QRgb*>(part.scanLine(row));
            for (int col = 0; col < part.width(); ++col)
                line[col] &= mask;
        }
        rop2 = R2_COPYPEN;
    }
    im.renderImage(rop2, part, target);
    // For MERGECOPY the pattern is already worked into the pixels, so the record is a plain copy;
    // naming the original operation would apply the brush twice on playback.
    if (auto* emf = im.emfFor(false, false, false))
        emf->stretchDIBits(target, part, rop == MERGECOPY ? SRCCOPY : rop);
    return true;
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    bool readsSource = false;
    const int rop2 = rop2ForRop3(rop, readsSource);
    if (readsSource || rop2 == 0)
        return false;
    const LOGBRUSH brush = (rop == PATCOPY || rop == PATINVERT) ? m_impl->st.brush : LOGBRUSH{BS_SOLID, 0, 0};
    fillDeviceRects(*m_impl, {m_impl->toDeviceRect(x, y, x + width, y + height)}, brush, rop2);
    return true;
}

// --- Metafile playback ------------------------------------------------------------------------

BOOL CDC::PlayMetaFile(HENHMETAFILE metaFile, const RECT* bounds)
{
    auto& im = *m_impl;
    // Playback needs a live painter, so a context that has none refuses it.
    if (!metaFile || !bounds || !im.painter)
        return false;
    const QRect target = im.toDeviceRect(bounds->left, bounds->top, bounds->right, bounds->bottom);
    if (target.isEmpty() || metaFile->GetPictureFrame().IsRectEmpty())
        return false;
    QPainter& p = *im.painter;
    // The clip is set on the painter for each drawing and not kept there between them, so it is
    // applied here too. Save and restore also contain whatever the playback changes on the
    // painter.
    p.save();
    im.applyClip(p);
    metaFile->PlayInto(p, QRectF(target));
    p.restore();
    if (im.emf)
        im.emf->includeBounds(target);
    return true;
}

BOOL PlayEnhMetaFile(CDC* dc, HENHMETAFILE metaFile, const RECT* bounds)
{
    // Adds only the check for a null context; the other arguments are checked by PlayMetaFile.
    return dc && dc->PlayMetaFile(metaFile, bounds);
}
