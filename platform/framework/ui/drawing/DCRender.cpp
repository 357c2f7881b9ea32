// How a CDC puts pixels down: raster operations, pens, brushes and fonts realised at the context's
// scale, overlay masks, and the link to a metafile being recorded.
#include <QtGui/QFontMetricsF>
#include <QtGui/QPen>
#include <cmath>
#include <framework/ui/drawing/COverlaySurface.h>
#include <framework/ui/drawing/DCImpl.h>
#include <framework/ui/drawing/EmfRecorder.h>

// Turns an Ink, a bundle of pen, brush and raster operation, into pixels on whichever target the
// context has, and passes its state to a metafile recorder. The drawing calls take an ink from the
// state or build their own, and give it to render with a function that draws the shape; images go
// through renderImage. Both choose between an overlay's two masks, a painter with raster
// operations and a painter without. Fonts are realised at the context's scale and the last one is
// kept. A call to emfFor has to come before a primitive is recorded.
std::uint32_t applyRop2(int rop2, std::uint32_t p, std::uint32_t d)
{
    // Works on all 32 bits at once, so the inverting operations set the top byte as well. Callers
    // mask the result to 24 bits or read just the three colour bytes.
    switch (rop2) {
    case R2_BLACK:
        return 0;
    case R2_NOTMERGEPEN:
        return ~(p | d);
    case R2_MASKNOTPEN:
        return ~p & d;
    case R2_NOTCOPYPEN:
        return ~p;
    case R2_MASKPENNOT:
        return p & ~d;
    case R2_NOT:
        return ~d;
    case R2_XORPEN:
        return p ^ d;
    case R2_NOTMASKPEN:
        return ~(p & d);
    case R2_MASKPEN:
        return p & d;
    case R2_NOTXORPEN:
        return ~(p ^ d);
    case R2_NOP:
        return d;
    case R2_MERGENOTPEN:
        return ~p | d;
    case R2_COPYPEN:
        return p;
    case R2_MERGEPENNOT:
        return p | ~d;
    case R2_MERGEPEN:
        return p | d;
    case R2_WHITE:
        return 0xFFFFFFFFu;
    default:
        return p;
    }
}

int rop2ForRop3(DWORD rop3, bool& readsSource)
{
    // The flag is set before each switch, so every return carries the right one. An operation
    // found in neither table ends with 0 and the flag false, hence callers have to test the 0 as
    // well as the flag.
    readsSource = true;
    switch (rop3) {
    case SRCCOPY:
        return R2_COPYPEN;
    case SRCPAINT:
        return R2_MERGEPEN;
    case SRCAND:
        return R2_MASKPEN;
    case SRCINVERT:
        return R2_XORPEN;
    case SRCERASE:
        // The source takes the pen's place: SRCERASE is source AND NOT destination, the same as p
        // & ~d. MERGEPAINT below is NOT source OR destination, or ~p | d.
        return R2_MASKPENNOT;
    case NOTSRCCOPY:
        return R2_NOTCOPYPEN;
    case NOTSRCERASE:
        return R2_NOTMERGEPEN;
    case MERGEPAINT:
        return R2_MERGENOTPEN;
    default:
        break;
    }
    readsSource = false;
    switch (rop3) {
    case PATCOPY:
        return R2_COPYPEN;
    case PATINVERT:
        return R2_XORPEN;
    case DSTINVERT:
        return R2_NOT;
    case BLACKNESS:
        return R2_BLACK;
    case WHITENESS:
        return R2_WHITE;
    default:
        return 0;
    }
}

namespace {

// Operations whose result does not depend on the destination draw plainly with a changed colour.
bool ignoresDestination(int rop2)
{
    // For these four, applyRop2 gives the final colour with any destination, so the callers pass 0
    // for it and paint with SourceOver.
    return rop2 == R2_BLACK || rop2 == R2_WHITE || rop2 == R2_COPYPEN || rop2 == R2_NOTCOPYPEN;
}

QPainter::CompositionMode compositionFor(int rop2)
{
    switch (rop2) {
    case R2_XORPEN:
        return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN:
        return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MASKPEN:
        return QPainter::RasterOp_SourceAndDestination;
    case R2_MERGEPEN:
        return QPainter::RasterOp_SourceOrDestination;
    case R2_NOTMASKPEN:
        // Qt names this mode by its expanded form: NOT (p AND d) equals NOT p OR NOT d.
        // R2_NOTMERGEPEN follows the same rule with OR and AND exchanged.
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_NOTMERGEPEN:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN:
        return QPainter::RasterOp_NotSourceAndDestination;
    case R2_MASKPENNOT:
        return QPainter::RasterOp_SourceAndNotDestination;
    case R2_MERGENOTPEN:
        return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT:
        return QPainter::RasterOp_SourceOrNotDestination;
    case R2_NOT:
        return QPainter::RasterOp_NotDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// Per bit, f(d) = (d AND a) XOR x with x = f(0) and a = f(0) XOR f(1).
COLORREF andPart(int rop2, COLORREF c)
{
    // R2_COPYPEN gives c for both destinations, so a is 0 and x is c: clear, then set. R2_XORPEN
    // gives c and NOT c, so a is all ones and x is c. R2_MASKPEN gives 0 and c, so a is c and x is
    // 0.
    return (applyRop2(rop2, c, 0) ^ applyRop2(rop2, c, 0xFFFFFFu)) & 0xFFFFFFu;
}
COLORREF xorPart(int rop2, COLORREF c)
{
    return applyRop2(rop2, c, 0) & 0xFFFFFFu;
}

Qt::BrushStyle hatchStyle(std::uintptr_t hatch)
{
    switch (hatch) {
    case HS_HORIZONTAL:
        return Qt::HorPattern;
    case HS_VERTICAL:
        return Qt::VerPattern;
    case HS_FDIAGONAL:
        return Qt::FDiagPattern;
    case HS_BDIAGONAL:
        return Qt::BDiagPattern;
    case HS_CROSS:
        return Qt::CrossPattern;
    default:
        return Qt::DiagCrossPattern;
    }
}

QImage mapPixels(const QImage& source, const std::function<COLORREF(COLORREF)>& f)
{
    // The result is a separate image, since writing through scanLine detaches it from the source.
    // Colours are converted both ways because COLORREF and QRgb keep red and blue in opposite
    // places.
    QImage out = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const COLORREF c = f(fromQRgb(line[x]));
            line[x] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        }
    }
    return out;
}

} // namespace

Ink CDC::Impl::penInk() const
{
    // The ink is a copy of the state at this moment. Pen width stays in logical units here and is
    // scaled in render.
    Ink ink;
    ink.rop2 = st.rop2;
    ink.pen = true;
    ink.logPen = st.pen;
    return ink;
}

Ink CDC::Impl::brushInk() const
{
    Ink ink;
    ink.rop2 = st.rop2;
    ink.brush = true;
    ink.logBrush = st.brush;
    ink.bkColor = st.bkColor;
    // The background colour counts only for the gaps of a hatched brush, and only while the
    // background mode is opaque.
    ink.opaqueHatch = st.bkMode == OPAQUE && st.brush.lbStyle == BS_HATCHED;
    return ink;
}

Ink CDC::Impl::shapeInk() const
{
    Ink ink = brushInk();
    ink.pen = true;
    ink.logPen = st.pen;
    return ink;
}

void CDC::Impl::render(const Ink& ink, const std::function<void(QPainter&)>& shape)
{
    if (ink.rop2 == R2_NOP)
        return;
    // An ink whose pen and brush are both null leaves the target alone, and an overlay is then not
    // marked as drawn.
    const bool hasPen = ink.pen && (ink.logPen.lopnStyle & PS_STYLE_MASK) != PS_NULL;
    const bool hasBrush = ink.brush && ink.logBrush.lbStyle != BS_NULL;
    if (!hasPen && !hasBrush)
        return;

    // Prepares a painter for one pass. Every colour goes through the given function, so the same
    // pen and brush can serve as the AND part, the XOR part or the final colour.
    auto configure = [&](QPainter& p, const std::function<COLORREF(COLORREF)>& colour,
                         QPainter::CompositionMode mode) {
        p.setRenderHint(QPainter::Antialiasing, false);
        applyClip(p);
        p.setCompositionMode(mode);
        if (hasPen) {
            const int style = ink.logPen.lopnStyle & PS_STYLE_MASK;
            const int width = toDeviceWidth(ink.logPen.lopnWidth.x);
            QPen pen(toQColor(colour(ink.logPen.lopnColor)));
            if (width <= 1) {
                // One-pixel pens keep GDI's dash patterns and leave the last pixel of a line undrawn.
                pen.setWidth(0);
                // The flat cap is what leaves the last pixel out, so that joined LineTo calls do
                // not paint their shared point twice, which would show under XOR.
                pen.setCapStyle(Qt::FlatCap);
                pen.setJoinStyle(Qt::MiterJoin);
                switch (style) {
                case PS_DASH:
                    // Dash lengths count in pen widths, which for this pen are pixels: 18 drawn
                    // and 6 left open.
                    pen.setDashPattern({18, 6});
                    break;
                case PS_DOT:
                    pen.setDashPattern({3, 3});
                    break;
                case PS_DASHDOT:
                    pen.setDashPattern({9, 6, 3, 6});
                    break;
                case PS_DASHDOTDOT:
                    pen.setDashPattern({9, 3, 3, 3, 3, 3});
                    break;
                default:
                    break;
                }
            } else {
                // Pens wider than a pixel are solid with round ends, whatever style was asked for.
                // The fast path in drawPolyline tests for just these settings.
                pen.setWidth(width);
                pen.setCapStyle(Qt::RoundCap);
                pen.setJoinStyle(Qt::RoundJoin);
            }
            p.setPen(pen);
        } else {
            p.setPen(Qt::NoPen);
        }
        if (hasBrush) {
            const Qt::BrushStyle style =
                ink.logBrush.lbStyle == BS_HATCHED ? hatchStyle(ink.logBrush.lbHatch) : Qt::SolidPattern;
            p.setBrush(QBrush(toQColor(colour(ink.logBrush.lbColor)), style));
        } else {
            p.setBrush(Qt::NoBrush);
        }
        p.setBackgroundMode(ink.opaqueHatch ? Qt::OpaqueMode : Qt::TransparentMode);
        // The background passes through the colour function too, so the gaps of an opaque hatch
        // follow the same raster operation as its lines.
        p.setBackground(toQColor(colour(ink.bkColor)));
    };

    if (overlay) {
        std::vector<COLORREF> used;
        if (hasPen)
            used.push_back(ink.logPen.lopnColor);
        if (hasBrush)
            used.push_back(ink.logBrush.lbColor);
        if (hasBrush && ink.opaqueHatch)
            used.push_back(ink.bkColor);
        const int rop = ink.rop2;
        // A pass that would change nothing is left out. R2_XORPEN has an AND part of all ones and
        // needs only the XOR pass; R2_MASKPEN has an XOR part of 0 and needs only the AND pass.
        const bool needAnd =
            std::any_of(used.begin(), used.end(), [&](COLORREF c) { return andPart(rop, c) != 0xFFFFFFu; });
        const bool needXor =
            std::any_of(used.begin(), used.end(), [&](COLORREF c) { return xorPart(rop, c) != 0; });
        if (needAnd) {
            // The masks already hold earlier drawing, (d AND A) XOR X. Applying a and x to that
            // gives (d AND A AND a) XOR ((X AND a) XOR x), so a goes into both masks and x into
            // the second alone. The AND pass must come first, or it would also cut into the new x.
            for (QImage* mask : {&overlay->AndMask(), &overlay->XorMask()}) {
                QPainter p(mask);
                configure(
                    p, [&](COLORREF c) { return andPart(rop, c); }, QPainter::RasterOp_SourceAndDestination);
                // The shape function can run up to three times for one primitive, so it must draw
                // the same on each call and change nothing outside the painter.
                shape(p);
            }
        }
        if (needXor) {
            QPainter p(&overlay->XorMask());
            configure(
                p, [&](COLORREF c) { return xorPart(rop, c); }, QPainter::RasterOp_SourceXorDestination);
            shape(p);
        }
        overlay->MarkDrawn();
        return;
    }
    if (!painter)
        return;
    painter->save();
    const int rop = ink.rop2;
    // Without raster operations the destination is taken to be white. An XOR with white then
    // paints black, and R2_MASKPEN paints the pen's own colour. With them, a colour that ignores
    // the destination is worked out beforehand, and the rest is left to the painter's composition
    // mode.
    if (!rasterOps())
        configure(
            *painter, [&](COLORREF c) { return applyRop2(rop, c, 0xFFFFFFu) & 0xFFFFFFu; },
            QPainter::CompositionMode_SourceOver);
    else if (ignoresDestination(rop))
        configure(
            *painter, [&](COLORREF c) { return applyRop2(rop, c, 0) & 0xFFFFFFu; },
            QPainter::CompositionMode_SourceOver);
    else
        configure(
            *painter, [](COLORREF c) { return c; }, compositionFor(rop));
    shape(*painter);
    painter->restore();
}

void CDC::Impl::renderImage(int rop2, const QImage& image, const QRect& target)
{
    if (rop2 == R2_NOP || target.isEmpty())
        return;
    auto draw = [&](QPainter& p, const QImage& img, QPainter::CompositionMode mode) {
        // Scaling picks whole source pixels. Smoothing would blend neighbours into colours the
        // image does not have, and a bitwise operation would then act on those.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        applyClip(p);
        p.setCompositionMode(mode);
        p.drawImage(target, img);
    };
    if (overlay) {
        // The same two-mask scheme as in render, but with the parts worked out for each pixel of
        // the image. Both passes run without a test, as the colours are not known beforehand.
        const QImage andImage = mapPixels(image, [&](COLORREF c) { return andPart(rop2, c); });
        const QImage xorImage = mapPixels(image, [&](COLORREF c) { return xorPart(rop2, c); });
        for (QImage* mask : {&overlay->AndMask(), &overlay->XorMask()}) {
            QPainter p(mask);
            draw(p, andImage, QPainter::RasterOp_SourceAndDestination);
        }
        QPainter p(&overlay->XorMask());
        draw(p, xorImage, QPainter::RasterOp_SourceXorDestination);
        overlay->MarkDrawn();
        return;
    }
    if (!painter)
        return;
    painter->save();
    // The same three cases as in render, with R2_COPYPEN set apart because it needs no pass over
    // the pixels.
    if (!rasterOps())
        draw(*painter, mapPixels(image, [&](COLORREF c) { return applyRop2(rop2, c, 0xFFFFFFu); }),
             QPainter::CompositionMode_SourceOver);
    else if (rop2 == R2_COPYPEN)
        draw(*painter, image.convertToFormat(QImage::Format_RGB32), QPainter::CompositionMode_SourceOver);
    else if (ignoresDestination(rop2))
        draw(*painter, mapPixels(image, [&](COLORREF c) { return applyRop2(rop2, c, 0); }),
             QPainter::CompositionMode_SourceOver);
    else
        draw(*painter, image.convertToFormat(QImage::Format_RGB32), compositionFor(rop2));
    painter->restore();
}

QFont CDC::Impl::deviceFont(const LOGFONT& lf) const
{
    // The key holds everything realiseFont reads. If that method comes to depend on something
    // more, it must be added here and to the comparison, or a stale font is returned.
    const FontKey key{lf, scaleX(), scaleY(), overlay != nullptr, metrics.dpiY};
    if (fontCache) {
        const FontKey& k = fontCache->first;
        if (k.font == key.font && k.scaleX == key.scaleX && k.scaleY == key.scaleY &&
            k.overlay == key.overlay && k.dpiY == key.dpiY)
            return fontCache->second;
    }
    fontCache.emplace(key, realiseFont(lf));
    return fontCache->second;
}

QFont CDC::Impl::realiseFont(const LOGFONT& lf) const
{
    QFont font;
    if (lf.lfFaceName[0])
        font.setFamily(QString::fromUtf8(lf.lfFaceName));
    if ((lf.lfPitchAndFamily & 3) == FIXED_PITCH)
        font.setStyleHint(QFont::Monospace);
    // A weight of 0 means no preference and becomes normal. The clamp keeps other values in the
    // range Qt accepts.
    font.setWeight(
        static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight ? lf.lfWeight : FW_NORMAL, 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    font.setKerning(false);
    // Smoothed edges would put in-between colours into the overlay's masks, where they act as bit
    // patterns and not as shades.
    if (overlay || lf.lfQuality == NONANTIALIASED_QUALITY)
        font.setStyleStrategy(QFont::NoAntialias);
    const double scale = std::abs(scaleY());
    double em;
    if (lf.lfHeight < 0) {
        // A negative height is the em size itself: -16 at a scale of 1.5 gives 24 pixels.
        em = -lf.lfHeight * scale;
    } else if (lf.lfHeight > 0) {
        // A cell height: find the em size whose ascent + descent fills it.
        QFont reference(font);
        // Measured at a large size to keep rounding small, then scaled in proportion. If the
        // reference is 320 high at 256 pixels, a cell height of 32 gives 32 * 256 / 320 = 25.6,
        // rounded to 26.
        reference.setPixelSize(256);
        em = lf.lfHeight * scale * 256.0 / QFontMetricsF(reference).height();
    } else {
        // Height 0 asks for a default, taken as 12 pixels at 96 dpi and so 15 at 120 dpi. The
        // mapping's scale is not applied.
        em = 12.0 * metrics.dpiY / 96.0;
    }
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
    if (lf.lfWidth > 0) {
        // Measured after the pixel size is set, since the stretch is a percentage of the natural
        // width: a wanted width of 6 against an average of 8 gives 75. A width of 0 skips this and
        // keeps the font's own proportions.
        const double average = QFontMetricsF(font).averageCharWidth();
        if (average > 0)
            font.setStretch(std::clamp(
                static_cast<int>(std::lround(100.0 * lf.lfWidth * std::abs(scaleX()) / average)), 1, 4000));
    }
    return font;
}

LOGFONT CDC::Impl::deviceLogFont() const
{
    LOGFONT lf = st.font;
    const QFont font = deviceFont(st.font);
    // The negative sign marks an em height, so the recorded font has the size that was actually
    // realised, even when the selected one gave a cell height or 0.
    lf.lfHeight = -font.pixelSize();
    lf.lfWidth = lf.lfWidth ? std::lround(lf.lfWidth * std::abs(scaleX())) : 0;
    return lf;
}

EmfRecorder* CDC::Impl::emfFor(bool pen, bool brush, bool font)
{
    // Null means that nothing is being recorded, which lets callers fetch and test the recorder in
    // one step.
    if (!emf)
        return nullptr;
    // State goes to the recorder before the primitive that depends on it. The flags name the
    // objects that primitive uses, so a pure line does not bring the brush or font along.
    emf->syncRop2(st.rop2);
    emf->syncBkMode(st.bkMode);
    emf->syncBkColor(st.bkColor);
    emf->syncPolyFillMode(st.polyFillMode);
    emf->syncClip(st.clip);
    if (pen) {
        LOGPEN lp = st.pen;
        // Recorded coordinates are in device pixels, so the pen's width is converted on a copy;
        // the selected pen keeps its logical width.
        lp.lopnWidth.x = toDeviceWidth(lp.lopnWidth.x);
        emf->syncPen(lp);
    }
    if (brush)
        emf->syncBrush(st.brush);
    if (font) {
        emf->syncFont(deviceLogFont());
        emf->syncTextColor(st.textColor);
    }
    return emf;
}
