// A device context over QPainter with GDI's state and coordinate model: mapping modes and extents,
// selected pens, brushes and fonts, binary raster operations, text alignment, clipping regions in
// device units, saved states, memory contexts for double buffering and printer pages. Every coordinate
// is mapped to device pixels here and drawn without a painter transform, so text stays upright under
// y-up mapping modes and pixels land where GDI puts them.
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/drawing/CGdiObject.h>
#include <framework/ui/drawing/DeviceMetrics.h>
#include <memory>

class CBitmap;
class CBrush;
class CEnhMetaFile;
class CFont;
class CPen;
class CRgn;
class COverlaySurface;
class EmfRecorder;
class QFont;
class QPaintDevice;
class QPainter;
class QPicture;

using HENHMETAFILE = CEnhMetaFile*;
// A device context's handle: the context itself (GetSafeHdc, FromHandle).
using HDC = void*;

class CDC : public CObject
{
public:
    CDC();
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // --- Targets -------------------------------------------------------------------------------
    // Draws on device with a painter of its own until DeleteDC.
    BOOL CreateForDevice(QPaintDevice* device);
    // Draws through a painter that is already active (a window's paint event); the caller keeps it.
    BOOL AttachPainter(QPainter* painter);
    // A memory context with the metrics of dc (a 96-dpi screen when null); draws once a bitmap is
    // selected into it.
    BOOL CreateCompatibleDC(CDC* dc);
    // Ends the painter and forgets the target; the context can be created again.
    BOOL DeleteDC();
    bool IsValid() const;
    // Non-null while the context can draw or measure, like a device context handle.
    HDC GetSafeHdc() const { return IsValid() ? const_cast<CDC*>(this) : nullptr; }
    static CDC* FromHandle(HDC hDC) { return static_cast<CDC*>(hDC); }

    // Device pixels per pixel: 2 on a screen scaled by 2, where a window's pixels are four of the
    // screen's. A memory context has its compatible context's, and so have the bitmaps made for it.
    double GetDevicePixelRatio() const;
    const DeviceMetrics& GetMetrics() const;
    // Replaces what GetDeviceCaps answers (metafiles, preview pages that act as a printer).
    void SetMetrics(const DeviceMetrics& metrics);
    int GetDeviceCaps(int index) const;
    bool IsPrinting() const;
    // True when raster operations and block transfers reach real pixels.
    bool IsRasterTarget() const;
    QPainter* GetPainter() const;

    // --- Printer documents (paged devices only) -----------------------------------------------
    int StartDoc(const char* docName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();

    // --- State -----------------------------------------------------------------------------------
    int SaveDC();
    // Negative: relative to the newest saved state (-1 = the last); positive: the number SaveDC gave.
    BOOL RestoreDC(int savedDC);

    int SetMapMode(int mode);
    int GetMapMode() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const;
    CPoint OffsetWindowOrg(int dx, int dy);
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
    CSize GetWindowExt() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
    CSize GetViewportExt() const;
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);

    void LPtoDP(POINT* points, int count = 1) const;
    void LPtoDP(RECT* rect) const;
    void LPtoDP(SIZE* size) const;
    void DPtoLP(POINT* points, int count = 1) const;
    void DPtoLP(RECT* rect) const;
    void DPtoLP(SIZE* size) const;
    // Between logical units and HIMETRIC (0.01 mm), through device pixels.
    void LPtoHIMETRIC(SIZE* size) const;
    void HIMETRICtoLP(SIZE* size) const;

    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    // Region: copies it as the clip region; answers the region's kind.
    int SelectObject(CRgn* region);
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    // The font the context draws its selected font with, in device pixels.
    QFont GetDeviceFont() const;
    CBitmap* GetCurrentBitmap() const;

    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    unsigned SetTextAlign(unsigned flags);
    unsigned GetTextAlign() const;
    int SetROP2(int mode);
    int GetROP2() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;

    // --- Clipping (regions in device units, rectangles in logical units) ------------------------
    int SelectClipRgn(CRgn* region);
    int SelectClipRgn(CRgn* region, int mode);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const RECT* rect);
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(const RECT* rect);
    int GetClipBox(RECT* rect) const;
    BOOL PtVisible(int x, int y) const;
    BOOL RectVisible(const RECT* rect) const;

    // --- Lines and shapes ------------------------------------------------------------------------
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    BOOL Polyline(const POINT* points, int count);
    BOOL PolyPolyline(const POINT* points, const DWORD* counts, int polylines);
    BOOL Polygon(const POINT* points, int count);
    BOOL PolyPolygon(const POINT* points, const int* counts, int polygons);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const RECT* rect);
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height);
    BOOL RoundRect(const RECT* rect, POINT corner);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(const RECT* rect);
    BOOL Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
    BOOL Arc(const RECT* rect, POINT start, POINT end);
    BOOL Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
    BOOL Pie(const RECT* rect, POINT start, POINT end);
    BOOL SetPixel(int x, int y, COLORREF colour);
    COLORREF GetPixel(int x, int y) const;

    void FillRect(const RECT* rect, CBrush* brush);
    void FillSolidRect(const RECT* rect, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
    void FrameRect(const RECT* rect, CBrush* brush);
    void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    void InvertRect(const RECT* rect);
    // Inverts every other pixel along the rectangle's edge; drawing it again removes it.
    void DrawFocusRect(const RECT* rect);
    BOOL FillRgn(CRgn* region, CBrush* brush);
    BOOL PaintRgn(CRgn* region);

    // --- Text -------------------------------------------------------------------------------------
    BOOL TextOut(int x, int y, const char* text, int count);
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    BOOL ExtTextOut(int x, int y, unsigned options, const RECT* rect, const char* text, int count,
                    const int* dx = nullptr);
    BOOL ExtTextOut(int x, int y, unsigned options, const RECT* rect, const CString& text,
                    const int* dx = nullptr)
    {
        return ExtTextOut(x, y, options, rect, text, text.GetLength(), dx);
    }
    // count -1: up to the terminating NUL. Answers the height of the text in logical units.
    int DrawText(const char* text, int count, RECT* rect, unsigned format);
    int DrawText(const CString& text, RECT* rect, unsigned format)
    {
        return DrawText(text, text.GetLength(), rect, format);
    }
    CSize GetTextExtent(const char* text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
    int GetTextFace(int count, char* faceName) const;

    // --- Bitmaps and block transfers -----------------------------------------------------------
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);

    // --- Metafiles ------------------------------------------------------------------------------
    // Plays the metafile so that its frame fills bounds (logical units), over what is drawn.
    BOOL PlayMetaFile(HENHMETAFILE metaFile, const RECT* bounds);

    struct Impl;

protected:
    // For CMetaFileDC and the overlay surface, which draw into several targets at once.
    Impl& impl() const { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

// A device context that draws into an overlay surface with real raster operations (see
// COverlaySurface). The window library derives its CClientDC and CWindowDC from it for GetDC.
class COverlayDC : public CDC
{
public:
    explicit COverlayDC(COverlaySurface* surface);
};

BOOL PlayEnhMetaFile(CDC* dc, HENHMETAFILE metaFile, const RECT* bounds);
