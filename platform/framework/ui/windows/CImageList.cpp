/*
 * Holds icons by zero-based index. They come from a strip picture in the resources, cut into
 * cells, or are added one at a time. A successful Create empties the list and sets the size that
 * Width and Height report; removing an icon moves the later ones down one index.
 */
#include "CImageList.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <resources/Resources.h>
#include <vector>

struct CImageList::Data
{
    std::vector<QIcon> icons;
};

CImageList::CImageList() : m_data(std::make_unique<Data>()) {}

// Defined here because unique_ptr needs the complete Data to delete it.
CImageList::~CImageList() = default;

BOOL CImageList::Create(int cx, int cy, UINT, int nInitial, int)
{
    m_cx = cx;
    m_cy = cy;
    m_data->icons.clear();
    m_data->icons.reserve(static_cast<size_t>(std::max(nInitial, 0)));
    return TRUE;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int, DWORD)
{
    const kw::res::ImageResource* image = Resources::image(kw::res::ImageId(nBitmapID));
    if (image == nullptr || cx <= 0) {
        return FALSE;
    }
    const QImage strip = QImage::fromData(image->data.data(), static_cast<int>(image->data.size()),
                                          image->format == "svg" ? "SVG" : "PNG");
    if (strip.isNull()) {
        return FALSE;
    }
    // Reached once the strip has decoded, so a failed call leaves the earlier icons and sizes
    // alone.
    Create(cx, strip.height(), ILC_COLOR32, strip.width() / cx, 0);
    // A strip 50 wide with cx 16 gives icons at 0, 16 and 32; the last 2 pixel columns are
    // dropped.
    for (int x = 0; x + cx <= strip.width(); x += cx) {
        m_data->icons.emplace_back(QPixmap::fromImage(strip.copy(x, 0, cx, strip.height())));
    }
    return TRUE;
}

int CImageList::Add(const QIcon& icon)
{
    m_data->icons.push_back(icon);
    return static_cast<int>(m_data->icons.size()) - 1;
}

BOOL CImageList::Remove(int nImage)
{
    if (nImage == -1) {
        m_data->icons.clear();
        return TRUE;
    }
    if (nImage < 0 || nImage >= GetImageCount()) {
        return FALSE;
    }
    m_data->icons.erase(m_data->icons.begin() + nImage);
    return TRUE;
}

int CImageList::GetImageCount() const
{
    return static_cast<int>(m_data->icons.size());
}

BOOL CImageList::DeleteImageList()
{
    m_data->icons.clear();
    return TRUE;
}

QIcon CImageList::Icon(int nImage) const
{
    return nImage >= 0 && nImage < GetImageCount() ? m_data->icons[static_cast<size_t>(nImage)] : QIcon();
}
