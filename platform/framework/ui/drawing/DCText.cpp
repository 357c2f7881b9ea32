// CDC: text output, DrawText layout and text measurement.
#include <QtCore/QStringList>
#include <QtGui/QFontMetrics>
#include <cmath>
#include <framework/ui/drawing/DCImpl.h>
#include <framework/ui/drawing/EmfRecorder.h>

namespace {

// A negative count reads up to the terminating zero; otherwise count is a number of UTF-8 bytes,
// not characters. Null text gives an empty string.
QString fromText(const char* text, int count)
{
    if (!text)
        return {};
    return count < 0 ? QString::fromUtf8(text) : QString::fromUtf8(text, count);
}

// Where each UTF-16 unit ends, so recorded advances add up to the drawn width.
std::vector<int> advancesOf(const QFontMetrics& fm, const QString& text)
{
    std::vector<int> advances;
    advances.reserve(static_cast<size_t>(text.size()));
    int previous = 0;
    for (int i = 1; i <= text.size(); ++i) {
        // Measures whole prefixes instead of single characters, so kerning between neighbours ends
        // up in the difference: prefixes of 7, 12 and 20 pixels give advances 7, 5 and 8, which
        // add up to 20.
        const int at = fm.horizontalAdvance(text.left(i));
        advances.push_back(at - previous);
        previous = at;
    }
    return advances;
}

// Removes mnemonic markers: "&&" stands for "&", a single "&" marks the next character.
QString withoutPrefixes(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            // The extra step over the second ampersand keeps it from being read as a marker
            // itself: "A&&&B" becomes "A&B". A lone marker, also one at the end of the text, is
            // dropped without underlining anything.
            if (i + 1 < text.size() && text[i + 1] == u'&')
                out += u'&', ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

// Tab stops lie eight UTF-16 units apart, counted from the start of the line and not in pixels.
// For "ab\tc" the output holds 2 units at the tab, so 6 spaces follow and "c" lands in column 8; a
// tab that is already on a stop adds 8.
QString expandTabs(const QString& line)
{
    QString out;
    for (const QChar c : line) {
        if (c == u'\t')
            out += QString(8 - out.size() % 8, u' ');
        else
            out += c;
    }
    return out;
}

// Breaks greedily at spaces, measuring the joined candidate and not the sum of its words. Runs of
// spaces collapse to one, and leading spaces disappear.
QStringList wrapLine(const QFontMetrics& fm, const QString& line, int width)
{
    QStringList out;
    QString current;
    for (const QString& word : line.split(u' ', Qt::SkipEmptyParts)) {
        const QString candidate = current.isEmpty() ? word : current + u' ' + word;
        // A word wider than the box stays whole on a line of its own, as GDI leaves it.
        if (current.isEmpty() || fm.horizontalAdvance(candidate) <= width) {
            current = candidate;
        } else {
            out << current;
            current = word;
        }
    }
    // Appended even when empty, so a blank line in the text still takes up one line of height.
    out << current;
    return out;
}

// Chops UTF-16 units off the end until the rest plus the dots fits. In a box narrower than the
// dots the line runs empty and the dots alone are returned, wider than asked.
QString withEllipsis(const QFontMetrics& fm, QString line, int width)
{
    if (fm.horizontalAdvance(line) <= width)
        return line;
    const QString dots = QStringLiteral("...");
    while (!line.isEmpty() && fm.horizontalAdvance(line + dots) > width)
        line.chop(1);
    return line + dots;
}

} // namespace

namespace {

// Draws one run of text at a device reference point in the given alignment.
void outputText(CDC::Impl& im, QPoint reference, unsigned align, const QString& text, unsigned options,
                const QRect* rect, const std::vector<int>* deviceAdvances)
{
    const QFont font = im.deviceFont(im.st.font);
    const QFontMetrics fm(font);
    // The same advances give the width used for alignment, the positions of spaced text and the
    // spacing in the metafile, so the three agree. Advances passed in need one entry per UTF-16
    // unit of the text.
    const std::vector<int> advances = deviceAdvances ? *deviceAdvances : advancesOf(fm, text);
    int width = 0;
    for (int a : advances)
        width += a;
    const int ascent = fm.ascent();
    const int height = fm.height();
    int hx = 0;
    // TA_CENTER contains the TA_RIGHT bit, and TA_BASELINE contains the TA_BOTTOM bit. The
    // combined values must therefore be compared whole and first, or centred text would be taken
    // for right-aligned.
    if ((align & TA_CENTER) == TA_CENTER)
        hx = -width / 2;
    else if (align & TA_RIGHT)
        hx = -width;
    int vy = 0;
    if ((align & TA_BASELINE) == TA_BASELINE)
        vy = -ascent;
    else if (align & TA_BOTTOM)
        vy = -height;
    // Relative to the reference point, which is thus the pivot of the rotation. With ascent 16 and
    // height 20, baseline alignment gives a cell from 16 above the reference to 4 below it.
    const QRect cell(hx, vy, width, height);
    const double angle = im.st.font.lfEscapement / 10.0;

    // The clip has to be set before the transform: rect is in device pixels and would otherwise
    // move and turn with the text. The angle is negated because lfEscapement counts tenths of a
    // degree counterclockwise while QPainter turns clockwise.
    auto place = [&](QPainter& p) {
        if (rect && (options & ETO_CLIPPED))
            p.setClipRect(*rect, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        p.translate(reference);
        p.rotate(-angle);
    };
    // Fills the caller's rectangle unrotated, whatever the background mode and even for empty
    // text. It comes first so that the text cell and the glyphs land on top.
    if (rect && (options & ETO_OPAQUE)) {
        Ink fill;
        fill.brush = true;
        fill.logBrush = LOGBRUSH{BS_SOLID, im.st.bkColor, 0};
        im.render(fill, [&](QPainter& p) { p.fillRect(*rect, p.brush()); });
    }
    if (im.st.bkMode == OPAQUE && !text.isEmpty()) {
        Ink fill;
        fill.brush = true;
        fill.logBrush = LOGBRUSH{BS_SOLID, im.st.bkColor, 0};
        im.render(fill, [&](QPainter& p) {
            place(p);
            p.fillRect(cell, p.brush());
        });
    }
    if (!text.isEmpty()) {
        Ink ink;
        ink.pen = true;
        ink.logPen = LOGPEN{PS_SOLID, {0, 0}, im.st.textColor};
        im.render(ink, [&](QPainter& p) {
            place(p);
            p.setFont(font);
            // Pictures replay baseline text stretched to its recorded width, which garbles it on
            // devices of another resolution; text laid out in a box replays as drawn.
            const bool picture = p.device() && p.device()->devType() == QInternal::Picture;
            auto run = [&](int x, const QString& s) {
                if (picture)
                    p.drawText(QRectF(x, vy, std::max(width, 1), height),
                               Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, s);
                else
                    p.drawText(QPoint(x, vy + ascent), s);
            };
            // Without caller spacing the run is drawn in one piece, which leaves kerning and
            // shaping to Qt; with it, each unit is placed by its own advance.
            if (!deviceAdvances) {
                run(hx, text);
                return;
            }
            int x = hx;
            for (int i = 0; i < text.size(); ++i) {
                run(x, QString(text[i]));
                x += advances[static_cast<size_t>(i)];
            }
        });
    }
    // The alignment record has to precede the text record, because playback interprets the
    // reference point by the alignment in force at that moment.
    if (auto* emf = im.emfFor(false, false, true)) {
        emf->syncTextAlign(align);
        QTransform t;
        t.translate(reference.x(), reference.y());
        t.rotate(-angle);
        // The bounds are the upright box around the rotated cell, widened by the opaque rectangle
        // since that is painted too.
        QRect bounds = t.mapRect(cell);
        if (rect && (options & ETO_OPAQUE))
            bounds = bounds.united(*rect);
        emf->extTextOut(reference, options, rect, text, advances, bounds);
    }
}

} // namespace

BOOL CDC::TextOut(int x, int y, const char* text, int count)
{
    return ExtTextOut(x, y, 0, nullptr, text, count, nullptr);
}

BOOL CDC::ExtTextOut(int x, int y, unsigned options, const RECT* rect, const char* text, int count,
                     const int* dx)
{
    auto& im = *m_impl;
    const QString s = fromText(text, count);
    const bool updateCp = im.st.textAlign & TA_UPDATECP;
    // With TA_UPDATECP the x and y arguments are ignored and the text starts at the current
    // position.
    const QPoint reference = updateCp ? im.toDevice(im.st.currentPosition) : im.toDevice(x, y);
    std::optional<QRect> deviceRect;
    if (rect)
        deviceRect = im.toDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    std::optional<std::vector<int>> advances;
    if (dx) {
        // The caller's spacing is per character in logical units; spread each over its UTF-16 units.
        advances.emplace();
        // Counts characters while i counts UTF-16 units. At scale 1, spacing {10, 20, 10} for
        // three characters, the middle one a surrogate pair, becomes 10, 20, 0, 10. The caller's
        // array needs one entry per character of the decoded text.
        int ci = 0;
        for (int i = 0; i < s.size(); ++i) {
            const bool trailing = s[i].isLowSurrogate();
            advances->push_back(trailing ? 0 : im.toDeviceWidth(dx[ci]));
            if (!trailing)
                ++ci;
        }
    }
    // TA_UPDATECP is taken out because the reference is already resolved here and the position is
    // moved below; the recorded alignment then goes with an explicit point.
    outputText(im, reference, im.st.textAlign & ~TA_UPDATECP, s, options, deviceRect ? &*deviceRect : nullptr,
               advances ? &*advances : nullptr);
    if (updateCp) {
        const CSize extent = GetTextExtent(text, count);
        // Left-aligned text moves the position right, right-aligned text moves it back, and
        // centred text leaves it in place.
        im.st.currentPosition.x += (im.st.textAlign & TA_CENTER) == TA_CENTER ? 0
                                   : (im.st.textAlign & TA_RIGHT)             ? -extent.cx
                                                                              : extent.cx;
    }
    return true;
}

// Works in device pixels: the text is cleaned, split, wrapped and shortened into lines, which are
// then either measured or passed one by one to outputText. The DC's own text alignment plays no
// part, since the lines go out as top left. The result is a height in logical units, or 0 without
// text or rectangle.
int CDC::DrawText(const char* text, int count, RECT* rect, unsigned format)
{
    auto& im = *m_impl;
    if (!text || !rect)
        return 0;
    QString s = fromText(text, count);
    if (!(format & DT_NOPREFIX))
        s = withoutPrefixes(s);
    const QRect box = im.toDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    const QFont font = im.deviceFont(im.st.font);
    const QFontMetrics fm(font);

    QStringList lines;
    if (format & DT_SINGLELINE) {
        s.remove(u'\r');
        s.replace(u'\n', u' ');
        lines << s;
    } else {
        // Pairs are folded first; otherwise the next step would turn each "\r\n" into two line
        // breaks.
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        s.replace(u'\r', u'\n');
        lines = s.split(u'\n');
    }
    if (format & DT_EXPANDTABS)
        for (QString& line : lines)
            line = expandTabs(line);
    // Wrapping runs after tab expansion, so that it measures the final text, and before the
    // ellipsis, which then applies to each wrapped line that is still too wide.
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
        QStringList wrapped;
        for (const QString& line : lines)
            wrapped << wrapLine(fm, line, box.width());
        lines = wrapped;
    }
    if (format & DT_END_ELLIPSIS)
        for (QString& line : lines)
            line = withEllipsis(fm, line, box.width());

    const int lineHeight = fm.height();
    const int total = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line));
    // The absolute value keeps heights positive under a mapping whose y axis points up.
    const double sy = std::abs(im.scaleY());

    // Only measures: left and top stay, right and bottom move to enclose the lines, and nothing is
    // drawn.
    if (format & DT_CALCRECT) {
        const CPoint corner = im.toLogical(box.left() + widest, box.top() + total);
        rect->right = corner.x;
        rect->bottom = corner.y;
        return static_cast<int>(std::lround(total / sy));
    }

    int top = box.top();
    // Vertical placement applies to single lines only. A 20 pixel line centred in a 40 pixel box
    // starts 10 pixels down.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = box.top() + (box.height() - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = box.top() + box.height() - lineHeight;
    }
    const unsigned options = (format & DT_NOCLIP) ? 0u : unsigned(ETO_CLIPPED);
    int y = top;
    for (const QString& line : lines) {
        const int w = fm.horizontalAdvance(line);
        int x = box.left();
        if (format & DT_CENTER)
            x = box.left() + (box.width() - w) / 2;
        else if (format & DT_RIGHT)
            x = box.left() + box.width() - w;
        outputText(im, QPoint(x, y), TA_LEFT | TA_TOP, line, options, &box, nullptr);
        y += lineHeight;
    }
    // Measured from the top of the box to the bottom of the last line, so it includes the
    // placement offset: 10 + 20 pixels at a scale of 2 return 15.
    return static_cast<int>(std::lround((top - box.top() + total) / sy));
}

// Measures with the device font and divides by the scale, so results follow the pixels drawn. The
// height is that of the font, also for empty text.
CSize CDC::GetTextExtent(const char* text, int count) const
{
    const QFontMetrics fm(m_impl->deviceFont(m_impl->st.font));
    const int width = fm.horizontalAdvance(fromText(text, count));
    return {static_cast<int>(std::lround(width / std::abs(m_impl->scaleX()))),
            static_cast<int>(std::lround(fm.height() / std::abs(m_impl->scaleY())))};
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const
{
    if (!tm)
        return false;
    const QFont font = m_impl->deviceFont(m_impl->st.font);
    const QFontMetrics fm(font);
    const double sx = std::abs(m_impl->scaleX());
    const double sy = std::abs(m_impl->scaleY());
    auto ly = [&](int v) { return static_cast<LONG>(std::lround(v / sy)); };
    auto lx = [&](int v) { return static_cast<LONG>(std::lround(v / sx)); };
    const LOGFONT& lf = m_impl->st.font;
    tm->tmHeight = ly(fm.height());
    tm->tmAscent = ly(fm.ascent());
    // Subtracted, not rounded by itself, so that ascent and descent add up to the height. For 14
    // and 11 pixels at a scale of 2, height is 7 and ascent 6, leaving 1; rounding the 3 pixel
    // descent would give 2.
    tm->tmDescent = tm->tmHeight - tm->tmAscent;
    tm->tmInternalLeading = std::max<LONG>(0, ly(fm.height() - font.pixelSize()));
    tm->tmExternalLeading = std::max<LONG>(0, ly(fm.leading()));
    tm->tmAveCharWidth = lx(fm.averageCharWidth());
    tm->tmMaxCharWidth = lx(fm.maxWidth());
    // A weight of zero means "don't care" in a LOGFONT, so normal is reported instead.
    tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm->tmItalic = lf.lfItalic;
    tm->tmUnderlined = lf.lfUnderline;
    tm->tmStruckOut = lf.lfStrikeOut;
    tm->tmPitchAndFamily = lf.lfPitchAndFamily;
    tm->tmCharSet = lf.lfCharSet;
    return true;
}

int CDC::GetTextFace(int count, char* faceName) const
{
    // Asks for the family that Qt matched, which can differ from the name requested.
    const QString face = QFontInfo(m_impl->deviceFont(m_impl->st.font)).family();
    const QByteArray utf8 = face.toUtf8();
    // Without a buffer the result is the size needed including the terminating zero; below it is
    // the number of bytes copied without it.
    if (!faceName || count <= 0)
        return static_cast<int>(utf8.size()) + 1;
    // One byte is held back for the zero, so a count of 1 yields an empty string.
    const int n = std::min<int>(count - 1, static_cast<int>(utf8.size()));
    std::memcpy(faceName, utf8.constData(), static_cast<size_t>(n));
    faceName[n] = 0;
    return n;
}
