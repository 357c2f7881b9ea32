/*
 * Saves metafiles as EMF, SVG or PDF. The EMF path hands the work to the metafile itself; the
 * other two replay it through a QPainter whose device writes into a QSaveFile. Empty input is
 * refused before that file is opened, then the painter begins, plays and ends, and only the final
 * commit puts the finished file at the path.
 */
#include <QtCore/QSaveFile>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtGui/QPicture>
#include <QtSvg/QSvgGenerator>
#include <framework/ui/drawing/Exporters.h>

namespace {

QRect pictureFrame(HENHMETAFILE metaFile)
{
    // Passing width and height avoids QRect's inclusive corners: edges 0 and 100 give a size of
    // 100, not 101.
    const CRect& f = metaFile->GetPictureFrame();
    return QRect(f.left, f.top, f.Width(), f.Height());
}

} // namespace

bool ExportToEnhMetaFile(HENHMETAFILE metaFile, const CString& path)
{
    return metaFile && metaFile->Save(path);
}

bool ExportToSvg(HENHMETAFILE metaFile, const CString& path, const CString& title)
{
    if (!metaFile || pictureFrame(metaFile).isEmpty())
        return false;
    QSaveFile file(path.toQString());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QRect frame = pictureFrame(metaFile);
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(frame.size());
    svg.setViewBox(QRect(QPoint(0, 0), frame.size()));
    // Ties pixels to physical size: 600 pixels at 300 dpi come out as 50.8 mm.
    svg.setResolution(metaFile->GetReference().dpiX);
    svg.setTitle(title.toQString());
    QPainter painter;
    if (!painter.begin(&svg)) {
        file.cancelWriting();
        return false;
    }
    metaFile->PlayInto(painter, QRectF(QPointF(0, 0), QSizeF(frame.size())));
    // The generator writes its output when painting ends, so this has to come before commit.
    painter.end();
    return file.commit();
}

bool ExportToPdf(const std::vector<HENHMETAFILE>& pages, const CString& path, const CPageSetup* setup,
                 const CString& title)
{
    if (pages.empty())
        return false;
    for (HENHMETAFILE page : pages)
        if (!page || pictureFrame(page).isEmpty())
            return false;
    QSaveFile file(path.toQString());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    writer.setTitle(title.toQString());
    writer.setCreator(QStringLiteral("Kestrawn"));
    const int dpi = setup && setup->m_nResolution > 0 ? setup->m_nResolution : 600;
    writer.setResolution(dpi);
    auto layoutFor = [&](HENHMETAFILE page) {
        if (setup)
            return setup->ToPageLayout();
        const CRect& f = page->GetFrame();
        // The frame is in 0.01 mm, so a width of 21000 makes a page 210 mm wide.
        return QPageLayout(QPageSize(QSizeF(f.Width() / 100.0, f.Height() / 100.0), QPageSize::Millimeter),
                           QPageLayout::Portrait, QMarginsF());
    };
    writer.setPageLayout(layoutFor(pages.front()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        file.cancelWriting();
        return false;
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            // The new page takes the layout in force when it starts, so the layout is set before
            // newPage.
            writer.setPageLayout(layoutFor(pages[i]));
            writer.newPage();
        }
        const QRectF area(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
        QRectF target = area;
        if (setup) {
            // Keep the drawing's proportions inside the printable area.
            const QSizeF size =
                QSizeF(pictureFrame(pages[i]).size()).scaled(area.size(), Qt::KeepAspectRatio);
            // Anchored at the top left, not centred: a 400 x 200 picture in a 1000 x 1000 area
            // fills 1000 x 500 and leaves the lower half blank.
            target = QRectF(area.topLeft(), size);
        }
        pages[i]->PlayInto(painter, target);
    }
    painter.end();
    return file.commit();
}
