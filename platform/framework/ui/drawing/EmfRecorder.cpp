/*
 * Builds an enhanced metafile in memory, with coordinates in device pixels. Drawing calls append
 * their records to m_records through record, and finish closes the list and puts the header in
 * front. The sync methods remember the state last written and add a record only when it changes;
 * since playback applies state in record order, they must run before the drawing record that
 * depends on them. Shapes, text and images also widen m_bounds, from which finish fills the header
 * and, if the caller gives none, the frame. Call finish once, after the last drawing call, because
 * it appends the end record to the same list.
 */
#include <QtCore/QtEndian>
#include <cmath>
#include <cstring>
#include <framework/ui/drawing/EmfRecorder.h>

namespace {

// The values are the record numbers of the EMF format and must not be changed. The variants ending
// in 16 store coordinates as 16-bit pairs.
enum : std::uint32_t
{
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETROP2 = 20,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_MOVETOEX = 27,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_LINETO = 54,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
};

// This bit in an object handle tells playback to take a stock object instead of one created by the
// file.
constexpr std::uint32_t kStock = 0x80000000u;
constexpr int kSlotKinds = 3; // pen, brush, font
enum
{
    kPen = 0,
    kBrush = 1,
    kFont = 2
};

// Appends values in little-endian order on any host. It keeps only a reference to the buffer, so
// direct appends can be mixed with it and land in sequence.
struct Out
{
    QByteArray& b;
    void u32(std::uint32_t v)
    {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void u16(std::uint16_t v)
    {
        char c[2];
        qToLittleEndian(v, c);
        b.append(c, 2);
    }
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void f32(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    void point(QPoint p)
    {
        i32(p.x());
        i32(p.y());
    }
    // RECTL with inclusive right and bottom, as bounds records hold them.
    void inclusive(const QRect& r)
    {
        // With inclusive edges, four zeros would mean the one pixel at the origin; a right and
        // bottom of -1 say that there is nothing.
        if (r.isNull()) {
            i32(0), i32(0), i32(-1), i32(-1);
            return;
        }
        i32(r.left()), i32(r.top()), i32(r.right()), i32(r.bottom());
    }
    // RECTL with exclusive right and bottom, as the GDI call took them.
    void exclusive(const QRect& r)
    {
        // QRect::right() is the last pixel inside, so the outer edge is computed: left 10 and
        // width 5 give 15, where right() would give 14.
        i32(r.left()), i32(r.top()), i32(r.left() + r.width()), i32(r.top() + r.height());
    }
    // Fills up to a multiple of four: 6 bytes get 2 zeros, 8 bytes get none.
    void pad() { b.append(QByteArray((4 - b.size() % 4) % 4, '\0')); }
};

bool fits16(const QPolygon& points)
{
    return std::all_of(points.begin(), points.end(), [](QPoint p) {
        return p.x() >= -32768 && p.x() <= 32767 && p.y() >= -32768 && p.y() <= 32767;
    });
}

} // namespace

EmfRecorder::EmfRecorder(const DeviceMetrics& reference) : m_reference(reference) {}

void EmfRecorder::record(std::uint32_t type, const QByteArray& payload)
{
    // Padding comes before the size is taken, because records must be a multiple of four bytes
    // long. The size also counts the type and size words: a 6 byte payload is padded to 8 and
    // stored as 16.
    QByteArray body = payload;
    Out{body}.pad();
    Out out{m_records};
    out.u32(type);
    out.u32(static_cast<std::uint32_t>(body.size() + 8));
    m_records.append(body);
    ++m_recordCount;
}

// Leaves m_bounds null until something with an area is drawn, which finish takes as an empty
// picture.
void EmfRecorder::includeBounds(const QRect& r)
{
    if (!r.isEmpty())
        m_bounds = m_bounds.isNull() ? r : m_bounds.united(r);
}

// Each kind owns two slots: pens 1 and 2, brushes 3 and 4, fonts 5 and 6. Alternating between them
// lets the new object be created while the old one is still selected.
int EmfRecorder::nextSlot(int kind)
{
    const int base = 1 + 2 * kind;
    return m_current[kind] == base ? base + 1 : base;
}

// A positive slot creates an object from the payload and selects it. A negative slot is a negated
// stock object number, for which the payload and type are not used.
void EmfRecorder::select(int kind, int slot, const QByteArray& createPayload, std::uint32_t createType)
{
    QByteArray b;
    Out out{b};
    if (slot > 0) {
        out.u32(static_cast<std::uint32_t>(slot));
        b.append(createPayload);
        record(createType, b);
    }
    QByteArray sel;
    Out{sel}.u32(slot > 0 ? static_cast<std::uint32_t>(slot) : static_cast<std::uint32_t>(-slot) | kStock);
    record(EMR_SELECTOBJECT, sel);
    // The old object is deleted only after its replacement is selected, since one in use must not
    // be deleted. Its slot is then free for the next change.
    if (m_current[kind] > 0) {
        QByteArray del;
        Out{del}.u32(static_cast<std::uint32_t>(m_current[kind]));
        record(EMR_DELETEOBJECT, del);
    }
    // Stock objects occupy no slot, so 0 is kept and nothing is deleted on the next change.
    m_current[kind] = std::max(slot, 0);
}

void EmfRecorder::syncPen(const LOGPEN& pen)
{
    if (m_pen && *m_pen == pen)
        return;
    m_pen = pen;
    if ((pen.lopnStyle & PS_STYLE_MASK) == PS_NULL) {
        select(kPen, -NULL_PEN, {}, 0);
        return;
    }
    QByteArray b;
    Out out{b};
    out.u32(pen.lopnStyle);
    out.i32(pen.lopnWidth.x);
    // A pen's width is stored as a point of which only x counts.
    out.i32(0);
    out.u32(pen.lopnColor);
    select(kPen, nextSlot(kPen), b, EMR_CREATEPEN);
}

void EmfRecorder::syncBrush(const LOGBRUSH& brush)
{
    if (m_brush && *m_brush == brush)
        return;
    m_brush = brush;
    if (brush.lbStyle == BS_NULL) {
        select(kBrush, -NULL_BRUSH, {}, 0);
        return;
    }
    QByteArray b;
    Out out{b};
    out.u32(brush.lbStyle);
    out.u32(brush.lbColor);
    out.u32(static_cast<std::uint32_t>(brush.lbHatch));
    select(kBrush, nextSlot(kBrush), b, EMR_CREATEBRUSHINDIRECT);
}

void EmfRecorder::syncFont(const LOGFONT& font)
{
    if (m_font && *m_font == font)
        return;
    m_font = font;
    QByteArray b;
    Out out{b};
    out.i32(font.lfHeight);
    out.i32(font.lfWidth);
    out.i32(font.lfEscapement);
    out.i32(font.lfOrientation);
    out.i32(font.lfWeight);
    // Eight single bytes fill two whole words, so the face name after them stays aligned.
    for (BYTE v : {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                   font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
        b.append(static_cast<char>(v));
    // At most 31 units are kept, so the 32 unit field ends in a zero.
    const QString face = QString::fromUtf8(font.lfFaceName).left(31);
    for (int i = 0; i < 32; ++i)
        out.u16(i < face.size() ? face[i].unicode() : 0);
    select(kFont, nextSlot(kFont), b, EMR_EXTCREATEFONTINDIRECTW);
}

namespace {
// An empty cache counts as changed, so the first value is written even if it equals a default. The
// cache is updated here already, so a true result obliges the caller to write the record.
template <class T, class V> bool changed(std::optional<T>& cache, V value)
{
    if (cache && *cache == static_cast<T>(value))
        return false;
    cache = static_cast<T>(value);
    return true;
}
QByteArray word(std::uint32_t v)
{
    QByteArray b;
    Out{b}.u32(v);
    return b;
}
} // namespace

void EmfRecorder::syncTextColor(COLORREF c)
{
    if (changed(m_textColor, c))
        record(EMR_SETTEXTCOLOR, word(c));
}

void EmfRecorder::syncBkColor(COLORREF c)
{
    if (changed(m_bkColor, c))
        record(EMR_SETBKCOLOR, word(c));
}

void EmfRecorder::syncBkMode(int mode)
{
    if (changed(m_bkMode, mode))
        record(EMR_SETBKMODE, word(static_cast<std::uint32_t>(mode)));
}

void EmfRecorder::syncRop2(int rop2)
{
    if (changed(m_rop2, rop2))
        record(EMR_SETROP2, word(static_cast<std::uint32_t>(rop2)));
}

void EmfRecorder::syncTextAlign(unsigned align)
{
    if (changed(m_textAlign, align))
        record(EMR_SETTEXTALIGN, word(align));
}

void EmfRecorder::syncPolyFillMode(int mode)
{
    if (changed(m_polyFill, mode))
        record(EMR_SETPOLYFILLMODE, word(static_cast<std::uint32_t>(mode)));
}

void EmfRecorder::syncClip(const std::optional<QRegion>& clip)
{
    // The outer optional tells whether a clip was ever recorded, the inner one whether there is a
    // clip. A first call without a clip therefore still writes its reset.
    if (m_clip && *m_clip == clip)
        return;
    m_clip = clip;
    QByteArray b;
    Out out{b};
    // A region size of 0 with RGN_COPY removes the clip in playback.
    if (!clip) {
        out.u32(0);
        out.u32(RGN_COPY);
        record(EMR_EXTSELECTCLIPRGN, b);
        return;
    }
    const int count = clip->rectCount();
    // Built in a buffer of its own because its size is written ahead of it. Three rectangles take
    // 3 * 16 = 48 bytes after the 32 byte header, so 80 is stored.
    QByteArray data;
    Out d{data};
    d.u32(32); // RGNDATAHEADER
    d.u32(1);  // RDH_RECTANGLES
    d.u32(static_cast<std::uint32_t>(count));
    d.u32(static_cast<std::uint32_t>(count * 16));
    d.exclusive(clip->boundingRect());
    for (const QRect& r : *clip)
        d.exclusive(r);
    out.u32(static_cast<std::uint32_t>(data.size()));
    out.u32(RGN_COPY);
    b.append(data);
    record(EMR_EXTSELECTCLIPRGN, b);
}

void EmfRecorder::moveTo(QPoint p)
{
    QByteArray b;
    Out{b}.point(p);
    record(EMR_MOVETOEX, b);
}

void EmfRecorder::lineTo(QPoint p)
{
    QByteArray b;
    Out{b}.point(p);
    record(EMR_LINETO, b);
}

// Writes 32-bit points as soon as one coordinate is out of 16-bit range. Callers choose the record
// type by the same fits16 test, and both must agree or playback misreads the points.
void EmfRecorder::points16(QByteArray& b, const QPolygon& points, const QRect&) const
{
    Out out{b};
    const bool small = fits16(points);
    for (QPoint p : points) {
        if (small) {
            out.i16(static_cast<std::int16_t>(p.x()));
            out.i16(static_cast<std::int16_t>(p.y()));
        } else {
            out.point(p);
        }
    }
}

void EmfRecorder::polyline(const QPolygon& points)
{
    const QRect bounds = points.boundingRect();
    includeBounds(bounds);
    QByteArray b;
    Out out{b};
    out.inclusive(bounds);
    out.u32(static_cast<std::uint32_t>(points.size()));
    points16(b, points, bounds);
    record(fits16(points) ? EMR_POLYLINE16 : EMR_POLYLINE, b);
}

void EmfRecorder::polygon(const QPolygon& points)
{
    const QRect bounds = points.boundingRect();
    includeBounds(bounds);
    QByteArray b;
    Out out{b};
    out.inclusive(bounds);
    out.u32(static_cast<std::uint32_t>(points.size()));
    points16(b, points, bounds);
    record(fits16(points) ? EMR_POLYGON16 : EMR_POLYGON, b);
}

namespace {
// One width is chosen for all shapes together, so a single far point makes every point 32-bit.
// Shapes of 3 and 4 points are written as 2, 7, 3, 4 and then the seven points.
QByteArray polyPolyPayload(const std::vector<QPolygon>& shapes, QRect& bounds, bool& small)
{
    QPolygon all;
    for (const QPolygon& s : shapes)
        all << s;
    bounds = all.boundingRect();
    small = fits16(all);
    QByteArray b;
    Out out{b};
    out.inclusive(bounds);
    out.u32(static_cast<std::uint32_t>(shapes.size()));
    out.u32(static_cast<std::uint32_t>(all.size()));
    for (const QPolygon& s : shapes)
        out.u32(static_cast<std::uint32_t>(s.size()));
    for (QPoint p : all) {
        if (small) {
            out.i16(static_cast<std::int16_t>(p.x()));
            out.i16(static_cast<std::int16_t>(p.y()));
        } else {
            out.point(p);
        }
    }
    return b;
}
} // namespace

void EmfRecorder::polyPolyline(const std::vector<QPolygon>& lines)
{
    QRect bounds;
    bool small = true;
    const QByteArray b = polyPolyPayload(lines, bounds, small);
    includeBounds(bounds);
    record(small ? EMR_POLYPOLYLINE16 : EMR_POLYPOLYLINE, b);
}

void EmfRecorder::polyPolygon(const std::vector<QPolygon>& polygons)
{
    QRect bounds;
    bool small = true;
    const QByteArray b = polyPolyPayload(polygons, bounds, small);
    includeBounds(bounds);
    record(small ? EMR_POLYPOLYGON16 : EMR_POLYPOLYGON, b);
}

void EmfRecorder::rectangle(const QRect& r)
{
    includeBounds(r);
    QByteArray b;
    Out{b}.exclusive(r);
    record(EMR_RECTANGLE, b);
}

void EmfRecorder::roundRect(const QRect& r, QSize corner)
{
    includeBounds(r);
    QByteArray b;
    Out out{b};
    out.exclusive(r);
    out.i32(corner.width());
    out.i32(corner.height());
    record(EMR_ROUNDRECT, b);
}

void EmfRecorder::ellipse(const QRect& r)
{
    includeBounds(r);
    QByteArray b;
    Out{b}.exclusive(r);
    record(EMR_ELLIPSE, b);
}

void EmfRecorder::arc(ArcKind kind, const QRect& r, QPoint start, QPoint end)
{
    includeBounds(r);
    QByteArray b;
    Out out{b};
    out.exclusive(r);
    out.point(start);
    out.point(end);
    // The enumerator's value is itself the record number, so ArcKind has to hold EMF record types.
    record(static_cast<std::uint32_t>(kind), b);
}

void EmfRecorder::setPixel(QPoint p, COLORREF c)
{
    // A single point has no area and would be skipped, hence the 1 by 1 rectangle.
    includeBounds(QRect(p, QSize(1, 1)));
    QByteArray b;
    Out out{b};
    out.point(p);
    out.u32(c);
    record(EMR_SETPIXELV, b);
}

void EmfRecorder::extTextOut(QPoint reference, unsigned options, const QRect* rect, const QString& text,
                             const std::vector<int>& advances, const QRect& bounds)
{
    includeBounds(bounds);
    QByteArray b;
    Out out{b};
    out.inclusive(bounds);
    out.u32(1); // GM_COMPATIBLE
    // Hundredths of a millimetre per pixel, about 26.46 at 96 dpi.
    out.f32(static_cast<float>(2540.0 / m_reference.dpiX));
    out.f32(static_cast<float>(2540.0 / m_reference.dpiY));
    out.point(reference);
    const auto chars = static_cast<std::uint32_t>(text.size());
    // Offsets count from the start of the record: the 8 bytes that record adds plus 68 bytes of
    // fixed fields. Adding a field here means changing this number.
    const std::uint32_t stringOffset = 76;
    // Rounded up to whole words to match the padding after the characters: 5 characters take 10
    // bytes, stored as 12, so the advances start at 88.
    const std::uint32_t stringBytes = (chars * 2 + 3) / 4 * 4;
    out.u32(chars);
    out.u32(stringOffset);
    out.u32(options);
    if (rect)
        out.exclusive(*rect);
    else
        out.i32(0), out.i32(0), out.i32(0), out.i32(0);
    out.u32(stringOffset + stringBytes);
    for (const QChar c : text)
        out.u16(c.unicode());
    out.pad();
    // Playback expects one advance per UTF-16 unit, so missing ones are filled with 0.
    for (size_t i = 0; i < chars; ++i)
        out.i32(i < advances.size() ? advances[i] : 0);
    record(EMR_EXTTEXTOUTW, b);
}

void EmfRecorder::stretchDIBits(const QRect& target, const QImage& image, DWORD rop3)
{
    includeBounds(target);
    // Four bytes per pixel make each row a whole number of words, so rows need no padding.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width();
    const int h = rgb.height();
    const std::uint32_t bitsSize = static_cast<std::uint32_t>(w) * static_cast<std::uint32_t>(h) * 4;
    QByteArray b;
    Out out{b};
    out.inclusive(target);
    out.i32(target.x());
    out.i32(target.y());
    out.i32(0);
    out.i32(0);
    out.i32(w);
    out.i32(h);
    // The bitmap header follows 80 bytes of record fields and is 40 bytes long, which puts the
    // pixels at 120.
    out.u32(80);       // offBmiSrc
    out.u32(40);       // cbBmiSrc
    out.u32(120);      // offBitsSrc
    out.u32(bitsSize); // cbBitsSrc
    out.u32(0);        // DIB_RGB_COLORS
    out.u32(rop3);
    out.i32(target.width());
    out.i32(target.height());
    // BITMAPINFOHEADER of a bottom-up 32-bit DIB.
    out.u32(40);
    out.i32(w);
    out.i32(h);
    out.u16(1);
    out.u16(32);
    out.u32(0);
    out.u32(bitsSize);
    // Resolution in pixels per metre: 96 dpi gives 3780.
    out.i32(static_cast<std::int32_t>(std::lround(m_reference.dpiX / 0.0254)));
    out.i32(static_cast<std::int32_t>(std::lround(m_reference.dpiY / 0.0254)));
    out.u32(0);
    out.u32(0);
    // A positive height in the header means the bottom row comes first. The mask clears the top
    // byte, which is reserved in this bitmap format.
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x)
            out.u32(line[x] & 0x00FFFFFFu);
    }
    record(EMR_STRETCHDIBITS, b);
}

QByteArray EmfRecorder::finish(const QRect* frameHimetric, const QString& description)
{
    // End of file.
    {
        // No palette entries, and a last word that repeats the record's size: 12 bytes of payload
        // plus 8 make 20.
        QByteArray b;
        Out out{b};
        out.u32(0);
        out.u32(16);
        out.u32(20);
        record(EMR_EOF, b);
    }
    const int mmWidth = static_cast<int>(std::lround(m_reference.width * 25.4 / m_reference.dpiX));
    const int mmHeight = static_cast<int>(std::lround(m_reference.height * 25.4 / m_reference.dpiY));
    QRect frame;
    // The caller's frame wins; otherwise the bounds are converted to hundredths of a millimetre.
    // Adding 1 turns the last pixel into the outer edge, so pixels 0 to 95 at 96 dpi span 0 to
    // 2540. With neither, the frame stays null and is written as empty.
    if (frameHimetric)
        frame = *frameHimetric;
    else if (!m_bounds.isNull())
        frame =
            QRect(QPoint(static_cast<int>(std::lround(m_bounds.left() * 2540.0 / m_reference.dpiX)),
                         static_cast<int>(std::lround(m_bounds.top() * 2540.0 / m_reference.dpiY))),
                  QPoint(static_cast<int>(std::lround((m_bounds.right() + 1) * 2540.0 / m_reference.dpiX)),
                         static_cast<int>(std::lround((m_bounds.bottom() + 1) * 2540.0 / m_reference.dpiY))));

    QByteArray desc;
    if (!description.isEmpty()) {
        Out d{desc};
        for (const QChar c : description)
            d.u16(c.unicode());
        d.u16(0);
        d.u16(0);
    }
    // Counted before padding, so it includes the two closing zeros but no filler: "abc" counts 5
    // characters, its 10 bytes grow to 12, and the header size is 120.
    const std::uint32_t descChars = static_cast<std::uint32_t>(desc.size() / 2);
    Out{desc}.pad();
    const std::uint32_t headerSize = 108 + static_cast<std::uint32_t>(desc.size());

    QByteArray header;
    Out h{header};
    h.u32(EMR_HEADER);
    h.u32(headerSize);
    h.inclusive(m_bounds);
    h.inclusive(frame);
    h.u32(0x464D4520u); // " EMF"
    h.u32(0x00010000u);
    h.u32(headerSize + static_cast<std::uint32_t>(m_records.size()));
    // The extra one is the header, which does not pass through record.
    h.u32(static_cast<std::uint32_t>(m_recordCount + 1));
    // Six slots plus handle 0, which the format reserves.
    h.u16(1 + 2 * kSlotKinds);
    h.u16(0);
    h.u32(descChars);
    h.u32(descChars ? 108 : 0);
    h.u32(0); // palette entries
    h.i32(m_reference.width);
    h.i32(m_reference.height);
    h.i32(mmWidth);
    h.i32(mmHeight);
    h.u32(0); // no pixel format
    h.u32(0);
    h.u32(0); // no OpenGL
    h.i32(mmWidth * 1000);
    h.i32(mmHeight * 1000);
    header.append(desc);
    return header + m_records;
}
