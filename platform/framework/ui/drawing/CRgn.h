// A region in device units, as GDI keeps them.
#pragma once

#include <framework/ui/drawing/CGdiObject.h>
#include <memory>

class QRegion;

class CRgn : public CGdiObject
{
public:
    CRgn();
    ~CRgn() override;

    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(const RECT* rect);
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    BOOL CreateEllipticRgnIndirect(const RECT* rect);
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    void SetRectRgn(int left, int top, int right, int bottom);
    // Combines a and b into this region (which must exist); answers NULLREGION, SIMPLEREGION,
    // COMPLEXREGION or RGN_ERROR.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* source);
    int OffsetRgn(int dx, int dy);
    int GetRgnBox(RECT* rect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL RectInRegion(const RECT* rect) const;
    BOOL EqualRgn(const CRgn* other) const;

    const QRegion* GetRegion() const { return m_region.get(); }
    void SetRegion(const QRegion& region);
    // The kind of a region: NULLREGION, SIMPLEREGION or COMPLEXREGION.
    static int Complexity(const QRegion& region);

private:
    void ReleaseData() override;
    std::unique_ptr<QRegion> m_region;
};
