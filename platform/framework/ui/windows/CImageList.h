// A list of small images that list and tree controls draw from by index.
#pragma once

#include <framework/ui/windows/WinTypes.h>
#include <memory>

class QIcon;

inline constexpr UINT ILC_COLOR32 = 0x20;
inline constexpr UINT ILC_MASK = 0x1;

class CImageList
{
public:
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // A strip of pictures cx wide from an image resource, one image each.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, DWORD crMask);
    int Add(const QIcon& icon);
    BOOL Remove(int nImage);
    int GetImageCount() const;
    BOOL DeleteImageList();
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    // The image nImage; an empty icon when there is none.
    QIcon Icon(int nImage) const;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
    int m_cx = 16;
    int m_cy = 16;
};
