// The retained overlay of a window: what GetDC draws outside painting. It keeps, per pixel, how that
// drawing changes the window's own picture — keep some bits, flip others — as an AND mask and an XOR
// mask, so any binary raster operation composes exactly as on the Win32 screen: an XOR line drawn twice
// leaves nothing, and an XOR line over a freshly painted area inverts what the paint drew.
//
// The masks are made when something first draws, at the window's device pixel ratio: most windows never
// draw outside painting and need none.
//
// The window library owns one per window: it composites the overlay after the window's paint handler
// ran (Composite) and, because painting replaces the screen pixels, discards the overlay inside every
// area it repaints (Discard), exactly as WM_PAINT overwrote GetDC drawing.
#pragma once

#include <framework/ui/drawing/Geometry.h>
#include <memory>

class QImage;
class QPainter;
class QRect;

class COverlaySurface
{
public:
    COverlaySurface();
    ~COverlaySurface();
    COverlaySurface(const COverlaySurface&) = delete;
    COverlaySurface& operator=(const COverlaySurface&) = delete;

    // Resizing forgets the content, as a resized window is painted afresh. The size is in the window's
    // pixels; the masks have `ratio` device pixels to each.
    void Resize(int width, int height, int dpi = 96, double ratio = 1.0);
    CSize GetSize() const;
    // Device pixels per pixel of the window.
    double GetRatio() const { return m_ratio; }
    int GetDpi() const { return m_dpi; }
    void Clear();
    void Discard(const RECT& deviceRect);
    // True when compositing would change nothing.
    bool IsClean() const;
    // Applies the overlay to what painter has drawn (a raster target: the window's backing store).
    void Composite(QPainter& painter) const;

    // Whether the masks exist: something drew since the last resize.
    bool HasMasks() const;
    // The masks, made on first use.
    QImage& AndMask() const;
    QImage& XorMask() const;
    // Called by the drawing code after it changed a mask.
    void MarkDrawn()
    {
        m_clean = false;
        m_knownDirty = false;
    }

private:
    void makeMasks() const;

    std::unique_ptr<QImage> m_and;
    std::unique_ptr<QImage> m_xor;
    CSize m_size;
    int m_dpi = 96;
    double m_ratio = 1.0;
    mutable bool m_clean = true;
    mutable bool m_knownDirty = false; // looked since the last change and found drawing
};
