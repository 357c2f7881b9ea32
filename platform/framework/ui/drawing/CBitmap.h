// A device-dependent bitmap: a 32-bit image that a memory device context draws into once selected.
#pragma once

#include <framework/ui/drawing/CGdiObject.h>
#include <memory>

class CDC;
class QImage;

class CBitmap : public CGdiObject
{
public:
    CBitmap();
    // A bitmap still selected into a memory context leaves it first, so the context never draws on
    // freed pixels.
    ~CBitmap() override;

    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // bits: optional top-down 32-bit BGRX rows (the layout of a 32-bit DIB section).
    BOOL CreateBitmap(int width, int height, unsigned planes, unsigned bitsPerPixel, const void* bits);
    BOOL CreateFromImage(const QImage& image);
    CSize GetBitmapDimension() const;

    // The pixels; null before creation. Drawing goes through a CDC with the bitmap selected.
    QImage* GetImage() const { return m_image.get(); }

private:
    friend class CDC;
    void ReleaseData() override;
    bool CanDelete() const override { return m_selectedInto == nullptr; }
    std::unique_ptr<QImage> m_image;
    CDC* m_selectedInto = nullptr;
};
