// Private to the drawing library: the state behind a CDC and the helpers its parts share.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <framework/ui/drawing/CDC.h>
#include <functional>
#include <optional>
#include <vector>

class COverlaySurface;
class EmfRecorder;

inline QColor toQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF fromQRgb(QRgb c)
{
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// The result of binary raster operation rop2 for pen bits p over destination bits d.
std::uint32_t applyRop2(int rop2, std::uint32_t p, std::uint32_t d);
// The binary raster operation a ternary one amounts to when it reads only source or only pattern;
// sourceRead tells which. 0 for an operation that needs both.
int rop2ForRop3(DWORD rop3, bool& readsSource);

struct DCState
{
    int mapMode = MM_TEXT;
    CPoint windowOrg;
    CPoint viewportOrg;
    CSize windowExt{1, 1};
    CSize viewportExt{1, 1};

    LOGPEN pen;
    LOGBRUSH brush{BS_SOLID, RGB(255, 255, 255), 0};
    LOGFONT font;
    CPen* penObject = nullptr;
    CBrush* brushObject = nullptr;
    CFont* fontObject = nullptr;

    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    unsigned textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    CPoint currentPosition;
    std::optional<QRegion> clip; // device units; none = the whole device
};

// How a primitive colours its pixels.
struct Ink
{
    int rop2 = R2_COPYPEN;
    bool pen = false;
    LOGPEN logPen;
    bool brush = false;
    LOGBRUSH logBrush;
    COLORREF bkColor = 0; // behind hatches when opaque
    bool opaqueHatch = false;
};

struct CDC::Impl
{
    QPaintDevice* device = nullptr;
    QPainter* painter = nullptr;
    std::unique_ptr<QPainter> ownPainter;
    bool paged = false;
    bool docStarted = false;
    bool pageStarted = false;
    bool anyPage = false;
    bool memoryDC = false;
    bool metricsOverridden = false;
    // A memory context's device pixels per pixel: those of the context it was made compatible with.
    double memoryRatio = 1.0;
    DeviceMetrics metrics;
    DCState st;
    std::vector<DCState> saved;
    CBitmap* bitmap = nullptr;
    EmfRecorder* emf = nullptr;
    COverlaySurface* overlay = nullptr;

    Impl();
    void reset();
    bool begin(QPaintDevice* target);
    void end();
    void computeMetrics();
    bool rasterOps() const;

    // Mapping between logical units and device pixels.
    double scaleX() const { return double(st.viewportExt.cx) / st.windowExt.cx; }
    double scaleY() const { return double(st.viewportExt.cy) / st.windowExt.cy; }
    QPointF toDeviceF(double x, double y) const;
    QPoint toDevice(int x, int y) const;
    QPoint toDevice(POINT p) const { return toDevice(p.x, p.y); }
    CPoint toLogical(double x, double y) const;
    // The device rectangle of a logical rectangle, normalised; right and bottom stay exclusive.
    QRect toDeviceRect(int l, int t, int r, int b) const;
    int toDeviceWidth(int logical) const;
    void fixIsotropic();

    // Fonts: the Qt font of a LOGFONT at this context's scale (the last one is kept, as text runs
    // usually share their font).
    QFont deviceFont(const LOGFONT& lf) const;
    QFont realiseFont(const LOGFONT& lf) const;
    struct FontKey
    {
        LOGFONT font;
        double scaleX;
        double scaleY;
        bool overlay;
        int dpiY;
    };
    mutable std::optional<std::pair<FontKey, QFont>> fontCache;
    LOGFONT deviceLogFont() const; // the selected font with its height in device pixels

    Ink penInk() const;
    Ink brushInk() const;
    Ink shapeInk() const; // pen and brush
    // Draws shape on every target with the ink's colours and raster operation. Overlay targets
    // receive it on their AND and XOR masks.
    void render(const Ink& ink, const std::function<void(QPainter&)>& shape);
    // Draws an image into a device rectangle with the pixels of source taken through rop2.
    void renderImage(int rop2, const QImage& image, const QRect& target);
    // Brings the recorded metafile to the state a primitive needs.
    EmfRecorder* emfFor(bool pen, bool brush, bool font);
    void applyClip(QPainter& p) const;
};
