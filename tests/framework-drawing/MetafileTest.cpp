/*
 * Records a drawing into an enhanced metafile, then plays it back or takes its raw bytes apart.
 * drawScene draws the same shapes into whatever context it gets, so a direct drawing and a played
 * recording can be compared pixel by pixel; recordScene runs it inside a metafile with a fixed
 * frame and a description. readRecords splits the bytes into records, and the format test then
 * reads single fields at offsets from a record's start. A reference context supplies the
 * resolution of the recording.
 */
#include "DrawingFixture.h"

#include <QtCore/QtEndian>
#include <framework/ui/drawing/CBrush.h>
#include <framework/ui/drawing/CFont.h>
#include <framework/ui/drawing/CMetaFileDC.h>
#include <framework/ui/drawing/CPen.h>
#include <gtest/gtest.h>

using drawtest::ImageDC;
using drawtest::pixel;

namespace {

// The tests below check pixels, bounds and record fields that come from these coordinates, so a
// change here moves their numbers. With text, the context keeps the new text colour and background
// mode afterwards.
void drawScene(CDC& dc, bool withText)
{
    dc.FillSolidRect(10, 10, 60, 40, RGB(255, 0, 0));
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    CBrush brush(RGB(0, 160, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Rectangle(90, 10, 180, 70);
    dc.Ellipse(20, 90, 90, 150);
    const POINT triangle[] = {{120, 90}, {180, 150}, {100, 150}};
    dc.Polygon(triangle, 3);
    const POINT zigzag[] = {{10, 180}, {50, 160}, {90, 180}, {130, 160}};
    dc.Polyline(zigzag, 4);
    dc.MoveTo(150, 170);
    dc.LineTo(190, 190);
    // The local pen and brush must leave the context before they go out of scope.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    if (withText) {
        CFont font;
        LOGFONT lf;
        lf.lfHeight = -14;
        SetLogFontFaceName(lf, "DejaVu Sans");
        font.CreateFontIndirect(&lf);
        CFont* oldFont = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 128));
        dc.TextOut(12, 52, CString("Kestrawn µ"));
        dc.SelectObject(oldFont);
    }
}

// The caller frees the returned handle with DeleteEnhMetaFile. A failed creation is only noted as
// an expectation, and the function goes on.
HENHMETAFILE recordScene(CDC* reference, bool withText)
{
    CMetaFileDC meta;
    // The whole 200 x 200 pixel area at 96 dpi, in 0.01 mm.
    const RECT frame{0, 0, 5292, 5292};
    // The frame's 5292 is 200 * 2540 / 96 = 5291.7, rounded.
    EXPECT_TRUE(meta.CreateEnhanced(reference, nullptr, &frame, "Kestrawn scene"));
    drawScene(meta, withText);
    return meta.CloseEnhanced();
}

// Metafile fields are little-endian whatever the host's byte order. Nothing checks the range here:
// four bytes from at must lie within the data.
std::uint32_t u32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<std::uint32_t>(b.constData() + at);
}
std::int32_t i32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<std::int32_t>(b.constData() + at);
}

// The size counts the record's own type and size fields too, so offset + size is where the next
// record starts.
struct EmfRecord
{
    std::uint32_t type;
    qsizetype offset;
    std::uint32_t size;
};

// A small reader of the file layout: every record, or a failed expectation.
std::vector<EmfRecord> readRecords(const QByteArray& emf)
{
    std::vector<EmfRecord> records;
    qsizetype at = 0;
    // A record begins with eight bytes, its type and its size, so fewer than that cannot be
    // another record.
    while (at + 8 <= emf.size()) {
        const std::uint32_t size = u32(emf, at + 4);
        EXPECT_GE(size, 8u);
        EXPECT_EQ(size % 4, 0u);
        // A size of 0 would keep the loop in place for ever, and one past the end would lead later
        // reads out of the data. Stopping here leaves at short of the file size, which fails the
        // check after the loop.
        if (size < 8 || at + size > emf.size())
            break;
        records.push_back({u32(emf, at), at, size});
        at += size;
    }
    EXPECT_EQ(at, emf.size()) << "record sizes must add up to the file";
    return records;
}

} // namespace

TEST(Metafile, PlayedRecordingDrawsTheSameScene)
{
    QImage direct = drawtest::whiteImage(200, 200);
    QImage played = drawtest::whiteImage(200, 200);
    {
        ImageDC d(direct);
        drawScene(d.dc, true);
    }
    ImageDC target(played);
    HENHMETAFILE meta = recordScene(&target.dc, true);
    ASSERT_NE(meta, nullptr);
    // The frame converts back to pixels: 5292 * 96 / 2540 = 200.01, so 200.
    EXPECT_EQ(meta->GetPictureFrame(), CRect(0, 0, 200, 200));
    const CRect whole(0, 0, 200, 200);
    // The target is as large as the frame, so nothing is scaled and not one pixel may differ.
    ASSERT_TRUE(PlayEnhMetaFile(&target.dc, meta, &whole));
    EXPECT_EQ(drawtest::differingPixels(direct, played), 0);
    DeleteEnhMetaFile(meta);
}

TEST(Metafile, PlaysScaledIntoARectangleOverExistingDrawing)
{
    QImage image = drawtest::whiteImage(400, 400);
    ImageDC d(image);
    d.dc.FillSolidRect(0, 0, 400, 400, RGB(255, 255, 0));
    HENHMETAFILE meta = recordScene(&d.dc, false);
    // A frame of 200 pixels played into 400 doubles the coordinates. The red fill from (10, 10) to
    // (70, 50) becomes (20, 20) to (140, 100), so (130, 90) is inside and (150, 110) outside.
    const CRect doubled(0, 0, 400, 400);
    d.dc.PlayMetaFile(meta, &doubled);
    EXPECT_EQ(pixel(image, 40, 40), RGB(255, 0, 0)); // the red fill at twice its size
    EXPECT_EQ(pixel(image, 130, 90), RGB(255, 0, 0));
    EXPECT_EQ(pixel(image, 150, 110), RGB(255, 255, 0)); // untouched parts keep what was there
    EXPECT_EQ(pixel(image, 270, 80), RGB(0, 160, 0));
    DeleteEnhMetaFile(meta);
}

TEST(Metafile, EnhancedMetafileRecordsAreWellFormed)
{
    QImage image = drawtest::whiteImage(200, 200);
    ImageDC d(image);
    HENHMETAFILE meta = recordScene(&d.dc, true);
    ASSERT_NE(meta, nullptr);
    const QByteArray emf = meta->GetBits();
    // 108 bytes is the length of the header with both its extensions, so the fixed header offsets
    // read below lie within the data.
    ASSERT_GT(emf.size(), 108);
    const auto records = readRecords(emf);
    ASSERT_GE(records.size(), 3u);

    // Header: type 1 first, " EMF" signature, byte and record counts that match the file.
    EXPECT_EQ(records.front().type, 1u);
    EXPECT_EQ(u32(emf, 40), 0x464D4520u);
    EXPECT_EQ(u32(emf, 48), static_cast<std::uint32_t>(emf.size()));
    EXPECT_EQ(u32(emf, 52), records.size());
    EXPECT_EQ(records.back().type, 14u); // EOF last
    // Bounds (device pixels, inclusive) hold the drawing; the frame is the one asked for.
    EXPECT_LE(i32(emf, 8), 10);
    EXPECT_LE(i32(emf, 12), 10);
    // The last line of the scene runs to (190, 190) without its end point, so inclusive bounds
    // must reach at least 189.
    EXPECT_GE(i32(emf, 16), 189);
    EXPECT_GE(i32(emf, 20), 189);
    EXPECT_EQ(i32(emf, 24), 0);
    EXPECT_EQ(i32(emf, 32), 5292);
    EXPECT_EQ(i32(emf, 72), 200); // reference device width in pixels
    const std::uint32_t descChars = u32(emf, 60);
    ASSERT_GT(descChars, 0u);
    // The description's offset is in bytes but its length in UTF-16 units, hence the doubling. It
    // has to fit inside the header record.
    ASSERT_LE(u32(emf, 64) + descChars * 2, records.front().size);
    // No length is passed, so the conversion stops at the first zero and the description must be
    // terminated.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(emf.constData() + u32(emf, 64))),
              QString("Kestrawn scene"));

    // Looking up a type that never occurred adds it with a count of 0, so a missing record fails
    // the check below and does not go unnoticed.
    std::map<std::uint32_t, int> counts;
    for (const EmfRecord& r : records)
        counts[r.type]++;
    for (std::uint32_t type :
         {27u /*MOVETOEX*/, 54u /*LINETO*/, 43u /*RECTANGLE*/, 42u /*ELLIPSE*/, 86u /*POLYGON16*/,
          87u /*POLYLINE16*/, 38u /*CREATEPEN*/, 39u /*CREATEBRUSH*/, 37u /*SELECTOBJECT*/,
          82u /*EXTCREATEFONTINDIRECTW*/, 84u /*EXTTEXTOUTW*/, 24u /*SETTEXTCOLOR*/, 18u /*SETBKMODE*/})
        EXPECT_GE(counts[type], 1) << "record type " << type;

    // The text record holds the text as UTF-16 at its string offset.
    for (const EmfRecord& r : records) {
        if (r.type == 84) {
            // The string offset counts from the start of the record, not of the file, so r.offset
            // is added when the text is read. The assertion before that keeps the read inside the
            // record.
            const std::uint32_t chars = u32(emf, r.offset + 44);
            const std::uint32_t offString = u32(emf, r.offset + 48);
            ASSERT_LE(offString + chars * 2, r.size);
            const QString text = QString::fromUtf16(
                reinterpret_cast<const char16_t*>(emf.constData() + r.offset + offString), chars);
            EXPECT_EQ(text, QString::fromUtf8("Kestrawn µ"));
            EXPECT_EQ(i32(emf, r.offset + 36), 12); // reference point
            EXPECT_EQ(i32(emf, r.offset + 40), 52);
        }
        if (r.type == 82)
            EXPECT_EQ(i32(emf, r.offset + 12), -14); // font height in pixels
        if (r.type == 43) {
            // The record keeps the right edge as it was passed, 180, and not the last pixel
            // covered, 179.
            EXPECT_EQ(i32(emf, r.offset + 8), 90);
            EXPECT_EQ(i32(emf, r.offset + 16), 180);
        }
    }
    // Every selected object index was created before and no handle exceeds the header's count.
    const std::uint32_t handles = qFromLittleEndian<std::uint16_t>(emf.constData() + 56);
    // An index with the top bit set names a stock object, which has no place in the handle table,
    // so it is passed over. The count includes entry 0, the metafile itself, so the highest usable
    // index is handles - 1.
    for (const EmfRecord& r : records)
        if (r.type == 37 && !(u32(emf, r.offset + 8) & 0x80000000u))
            EXPECT_LT(u32(emf, r.offset + 8), handles);
    DeleteEnhMetaFile(meta);
}

TEST(Metafile, MetafileContextAnswersAsItsReferenceDevice)
{
    CDC printerLike;
    // Metrics alone are enough for a reference; there is nothing to draw on. 4800 x 6600 dots at
    // 600 dpi make 8 x 11 inches.
    printerLike.SetMetrics(DeviceMetrics::Raster(4800, 6600, 600, 600, DT_RASPRINTER));
    CMetaFileDC meta;
    ASSERT_TRUE(meta.CreateEnhanced(&printerLike, nullptr, nullptr, nullptr));
    EXPECT_EQ(meta.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(meta.GetDeviceCaps(HORZRES), 4800);
    EXPECT_TRUE(meta.IsPrinting());
    meta.Rectangle(100, 100, 600, 700);
    HENHMETAFILE h = meta.CloseEnhanced();
    ASSERT_NE(h, nullptr);
    // Without a frame the drawn extent becomes the frame.
    EXPECT_EQ(h->GetPictureFrame(), CRect(100, 100, 600, 700));
    // The same extent in 0.01 mm: 100 * 2540 / 600 = 423.3, 600 gives 2540 and 700 gives 2963.3.
    EXPECT_EQ(h->GetFrame(), CRect(423, 423, 2540, 2963));
    // The first close handed the recording over, so a second one has nothing to return.
    EXPECT_EQ(meta.CloseEnhanced(), nullptr);
    DeleteEnhMetaFile(h);
}
