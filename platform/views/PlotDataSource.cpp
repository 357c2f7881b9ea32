/*
 * Offers one page picture in several clipboard formats and renders each on request. The
 * constructor copies the metafile and registers the formats without producing data; OnRenderData
 * later builds the requested one from that copy. The copy therefore has to live as long as the
 * object, and the destructor deletes it.
 */
#include "PlotDataSource.h"

#include <QImage>
#include <QPainter>
#include <framework/ui/clipboard/DropFiles.h>
#include <framework/ui/clipboard/PrivateTempFolder.h>
#include <framework/ui/drawing/CBitmap.h>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/Exporters.h>

PlotDataSource::PlotDataSource(HENHMETAFILE page, CString text, CString fileTitle)
    : m_page(CopyEnhMetaFile(page, nullptr)), m_text(std::move(text)), m_fileTitle(std::move(fileTitle))
{
    FORMATETC metafile{CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF};
    DelayRenderData(CF_ENHMETAFILE, &metafile);
    FORMATETC picture{CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
    DelayRenderData(CF_BITMAP, &picture);
    // A page without text does not offer CF_TEXT, so receivers do not pick an empty paste.
    if (!m_text.IsEmpty())
        DelayRenderData(CF_TEXT);
    DelayRenderData(CF_HDROP);
}

PlotDataSource::~PlotDataSource()
{
    DeleteEnhMetaFile(m_page);
}

BOOL PlotDataSource::OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium)
{
    // If copying the page failed in the constructor, every request is refused.
    if (m_page == nullptr)
        return FALSE;
    switch (lpFormatEtc->cfFormat) {
    case CF_ENHMETAFILE:
        lpStgMedium->tymed = TYMED_ENHMF;
        lpStgMedium->hEnhMetaFile = CopyEnhMetaFile(m_page, nullptr);
        return lpStgMedium->hEnhMetaFile != nullptr;
    case CF_BITMAP: {
        // The frame is in 0.01 mm.
        const CRect frame = m_page->GetFrame();
        // An inch is 2540 units of 0.01 mm, so a frame 25400 wide gives 25400 * 150 / 2540 = 1500
        // pixels. Tiny frames still get one pixel.
        const int width = std::max(1, int(frame.Width() * kPictureDpi / 2540));
        const int height = std::max(1, int(frame.Height() * kPictureDpi / 2540));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is read.
            QPainter painter(&image);
            m_page->PlayInto(painter, QRectF(0, 0, width, height));
        }
        auto* bitmap = new CBitmap;
        bitmap->CreateFromImage(image);
        lpStgMedium->tymed = TYMED_GDI;
        lpStgMedium->hBitmap = bitmap;
        return TRUE;
    }
    case CF_TEXT:
        lpStgMedium->tymed = TYMED_HGLOBAL;
        // One byte more than the length takes in the terminating null that CF_TEXT requires.
        lpStgMedium->hGlobal = GlobalFromBytes(m_text.GetString(), size_t(m_text.GetLength()) + 1);
        return lpStgMedium->hGlobal != nullptr;
    case CF_HDROP:
        // The file is written at the first request and its path reused afterwards. On failure
        // m_file stays empty, so a later request tries again.
        if (m_file.IsEmpty()) {
            CString path;
            if (!kw::clipboard::MakePrivateTempFilePath(m_fileTitle + ".emf", path) || !ExportToEnhMetaFile(m_page, path))
                return FALSE;
            m_file = path;
        }
        lpStgMedium->tymed = TYMED_HGLOBAL;
        lpStgMedium->hGlobal = BuildDropFiles({m_file});
        return lpStgMedium->hGlobal != nullptr;
    default:
        return COleDataSource::OnRenderData(lpFormatEtc, lpStgMedium);
    }
}
