// Writes an enhanced metafile record by record while a CMetaFileDC draws. Coordinates arrive in the
// reference device's pixels (the metafile keeps MM_TEXT), so every record holds what was drawn, already
// mapped. Objects live in a fixed set of table slots that are recreated when the drawing state changes.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtGui/QPolygon>
#include <QtGui/QRegion>
#include <framework/ui/drawing/DeviceMetrics.h>
#include <optional>
#include <vector>

class EmfRecorder
{
public:
    explicit EmfRecorder(const DeviceMetrics& reference);

    void syncPen(const LOGPEN& pen);
    void syncBrush(const LOGBRUSH& brush);
    void syncFont(const LOGFONT& font);
    void syncTextColor(COLORREF c);
    void syncBkColor(COLORREF c);
    void syncBkMode(int mode);
    void syncRop2(int rop2);
    void syncTextAlign(unsigned align);
    void syncPolyFillMode(int mode);
    void syncClip(const std::optional<QRegion>& clip);

    void moveTo(QPoint p);
    void lineTo(QPoint p);
    void polyline(const QPolygon& points);
    void polyPolyline(const std::vector<QPolygon>& lines);
    void polygon(const QPolygon& points);
    void polyPolygon(const std::vector<QPolygon>& polygons);
    // GDI rectangles: right and bottom exclusive.
    void rectangle(const QRect& r);
    void roundRect(const QRect& r, QSize corner);
    void ellipse(const QRect& r);
    enum class ArcKind
    {
        Arc = 45,
        Pie = 47
    };
    void arc(ArcKind kind, const QRect& r, QPoint start, QPoint end);
    void setPixel(QPoint p, COLORREF c);
    // reference: the point in the current text alignment; advances: one per UTF-16 unit.
    void extTextOut(QPoint reference, unsigned options, const QRect* rect, const QString& text,
                    const std::vector<int>& advances, const QRect& bounds);
    void stretchDIBits(const QRect& target, const QImage& image, DWORD rop3);
    void includeBounds(const QRect& deviceRect);

    // Ends the metafile: frame in 0.01 mm (the drawn bounds when null). Returns the file's bytes.
    QByteArray finish(const QRect* frameHimetric, const QString& description);
    // The bounds of everything drawn, in reference pixels (inclusive right/bottom as in the header).
    QRect bounds() const { return m_bounds; }

private:
    void record(std::uint32_t type, const QByteArray& payload);
    int nextSlot(int kind);
    void select(int kind, int slot, const QByteArray& createPayload, std::uint32_t createType);
    void points16(QByteArray& out, const QPolygon& points, const QRect& bounds) const;

    DeviceMetrics m_reference;
    QByteArray m_records;
    int m_recordCount = 0;
    QRect m_bounds;
    // Object slots: two per kind (pen, brush, font) so the new object exists before the old goes.
    int m_current[3] = {0, 0, 0};
    std::optional<LOGPEN> m_pen;
    std::optional<LOGBRUSH> m_brush;
    std::optional<LOGFONT> m_font;
    std::optional<COLORREF> m_textColor, m_bkColor;
    std::optional<int> m_bkMode, m_rop2, m_polyFill;
    std::optional<unsigned> m_textAlign;
    std::optional<std::optional<QRegion>> m_clip;
};
