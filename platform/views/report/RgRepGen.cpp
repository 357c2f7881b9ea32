/*
 * Turns stored objects into recorded page drawings and writes these out as PDF, metafile, text or
 * database rows. GenerateReport loads the objects, has them laid out and records each layout
 * through a painter that also answers the page's text lines. Drawings and text are kept under the
 * same index and emptied together, at the start and on a failure. The export functions work from
 * what the last generation left, so GenerateReport has to run first.
 */
#include "RgRepGen.h"

#include "ReportComposer.h"
#include "ReportPainter.h"

#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QSaveFile>
#include <QTemporaryDir>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <framework/ui/drawing/CMetaFileDC.h>
#include <framework/ui/drawing/Exporters.h>
#include <model/data/RptMethod.h>

namespace {

// Pages are recorded for a 600-dpi device so that traces and small type keep their detail on paper.
constexpr int kRecordingDpi = 600;

HENHMETAFILE recordPage(const RptMethod& method, const ReportPainter& painter, const ReportPageLayout& layout,
                        std::vector<CString>& text)
{
    const QSize page = method.GetPageSize();
    // The page size is in thousandths of an inch: a page 8500 wide becomes 8500 * 600 / 1000 =
    // 5100 pixels.
    const int widthPixels = page.width() * kRecordingDpi / 1000;
    const int heightPixels = page.height() * kRecordingDpi / 1000;
    CDC reference;
    reference.SetMetrics(DeviceMetrics::Raster(widthPixels, heightPixels, kRecordingDpi, kRecordingDpi, DT_RASPRINTER));
    // The frame in 0.01 mm.
    const CRect frame(0, 0, int(page.width() * 2.54), int(page.height() * 2.54));
    CMetaFileDC dc;
    if (!dc.CreateEnhanced(&reference, nullptr, &frame, "Report page"))
        return nullptr;
    // The white ground is given in pixels, so it has to be filled before the map mode changes what
    // a unit means.
    dc.FillSolidRect(0, 0, widthPixels, heightPixels, RGB(255, 255, 255));
    // Thousandths of an inch, y up, origin at the page's bottom-left corner.
    dc.SetMapMode(MM_HIENGLISH);
    // The viewport origin is in pixels, where y runs down, so the bottom edge is at heightPixels;
    // left at 0, drawing with y up would land above the page.
    dc.SetViewportOrg(0, heightPixels);
    dc.SetBkMode(TRANSPARENT);
    text = painter.Paint(&dc, layout);
    return dc.CloseEnhanced();
}

} // namespace

int RgRepGen::GenerateReport()
{
    ClearMetafiles();
    m_pageText.clear();
    const RptMethod* method = GetActiveMethod();
    if (method == nullptr || method->IsEmpty() || GetIds().empty())
        return kNothingToReport;
    const int total = int(GetIds().size());
    std::vector<ReportObject> objects;
    objects.reserve(GetIds().size());
    for (quint32 id : GetIds()) {
        objects.push_back(ReportObject::Load(id, GetKind()));
        // Reading is the first half of the progress and drawing the second: with 4 objects and 2
        // pages, the reads report 1 to 4 of 8 and the pages 6 and 8.
        if (m_progress && !m_progress(int(objects.size()), total * 2))
            return kBrokenOff;
    }
    const std::vector<ReportPageLayout> layouts = ReportComposer(*method).Compose(objects);
    ReportPageContext context;
    context.method = method;
    context.objects = &objects;
    context.pageCount = int(layouts.size());
    context.printDate = CString(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    context.userName = GetUserFullName();
    for (size_t index = 0; index < layouts.size(); ++index) {
        // The painter keeps a reference to `context`, so the page number must be set before it
        // paints.
        context.page = int(index);
        std::vector<CString> text;
        HENHMETAFILE page = recordPage(*method, ReportPainter(context), layouts[index], text);
        if (page == nullptr) {
            ClearMetafiles();
            m_pageText.clear();
            return kNothingToReport;
        }
        AddPage(page);
        m_pageText.push_back(std::move(text));
        if (m_progress && !m_progress(total + int(index + 1) * total / int(layouts.size()), total * 2)) {
            ClearMetafiles();
            m_pageText.clear();
            return kBrokenOff;
        }
    }
    return kGenerated;
}

bool RgRepGen::SendToFile(const CString& path, int format, const CString& separator, const CString& lineEnd,
                          const CString& quote) const
{
    if (NumPages() == 0)
        return false;
    switch (format) {
    case kPdf: {
        std::vector<HENHMETAFILE> pages;
        for (int i = 0; i < NumPages(); ++i)
            pages.push_back(GetPage(i));
        return ExportToPdf(pages, path, nullptr, GetActiveMethod() ? GetActiveMethod()->GetName() : CString());
    }
    case kEmf:
        return sendEmf(path);
    case kText:
        return sendText(path, separator, lineEnd, quote);
    default:
        return false;
    }
}

QByteArray RgRepGen::PdfBytes() const
{
    // The folder and the file in it are removed when this function returns, so the bytes are read
    // out before.
    QTemporaryDir folder;
    if (NumPages() == 0 || !folder.isValid())
        return {};
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    if (!SendToFile(CString(path), kPdf))
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int RgRepGen::StoreRptImage(SqlConnection& project, const std::vector<quint32>& signOffIds) const
{
    if (NumPages() == 0 || signOffIds.empty())
        return kImageNoPages;
    const QByteArray pdf = PdfBytes();
    if (pdf.isEmpty())
        return kImageNotMade;
    int rc = project.Begin();
    SqlCursor insert(false, &project);
    if (rc == 0)
        rc = insert.Prepare(QStringLiteral("INSERT INTO RPTIMAGE (SIGNOFF_ID, IMAGE_OF, DATED, IMAGE) VALUES "
                                           "(:id, :of, CURRENT_TIMESTAMP, :image)"));
    // The first failure ends the loop and leads to the rollback, its code being the answer. For
    // ids 7, 8 and 9, all three rows get IMAGE_OF 7; row 7 holds the PDF, the others a null typed
    // as bytes.
    for (size_t i = 0; rc == 0 && i < signOffIds.size(); ++i) {
        rc = insert.Bind(QStringLiteral("id"), qint64(signOffIds[i]));
        if (rc == 0)
            rc = insert.Bind(QStringLiteral("of"), qint64(signOffIds.front()));
        if (rc == 0)
            rc = insert.Bind(QStringLiteral("image"),
                             i == 0 ? QVariant(pdf) : QVariant(QMetaType(QMetaType::QByteArray)));
        if (rc == 0)
            rc = insert.Execute();
    }
    if (rc == 0)
        rc = project.Commit();
    else
        project.Rollback();
    return rc;
}

CString RgRepGen::PageText(int index) const
{
    CString text;
    if (index < 0 || index >= int(m_pageText.size()))
        return text;
    for (const CString& line : m_pageText[size_t(index)]) {
        text += line;
        text += "\n";
    }
    return text;
}

bool RgRepGen::sendText(const CString& path, const CString& separator, const CString& lineEnd,
                        const CString& quote) const
{
    // QSaveFile writes to a temporary file and puts it in place of `path` only at commit, so after
    // a failed write an existing file stays as it was and commit answers false.
    QSaveFile file(path.toQString());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString sep = separator.toQString(), q = quote.toQString();
    for (const std::vector<CString>& page : m_pageText)
        for (const CString& line : page) {
            // Tabs mark the cells in the stored lines, whatever `separator` is. With a comma as
            // separator and a double quote as quote, the cell 5" tube is written as "5"" tube".
            QStringList cells = line.toQString().split(QLatin1Char('\t'));
            // A separator inside a cell would split it when the file is read back.
            if (!q.isEmpty())
                for (QString& cell : cells)
                    if (cell.contains(sep) || cell.contains(q))
                        cell = q + QString(cell).replace(q, q + q) + q;
            file.write(cells.join(sep).toUtf8());
            file.write(lineEnd.toQString().toUtf8());
        }
    return file.commit();
}

bool RgRepGen::sendEmf(const CString& path) const
{
    // One drawing of all pages one below the other, each at its own size.
    const CRect first = GetPage(0)->GetFrame();
    const int pageHeight = first.Height();
    const CRect frame(0, 0, first.Width(), pageHeight * NumPages());
    CDC reference;
    const DeviceMetrics& metrics = GetPage(0)->GetReference();
    reference.SetMetrics(DeviceMetrics::Raster(metrics.width, metrics.height * NumPages(), metrics.dpiX,
                                               metrics.dpiY, DT_RASPRINTER));
    CMetaFileDC dc;
    if (!dc.CreateEnhanced(&reference, nullptr, &frame, "Report"))
        return false;
    for (int i = 0; i < NumPages(); ++i) {
        // Targets are in the reference device's pixels, unlike the frame: at 6600 pixels a page,
        // page 1 covers 6600 to 13200.
        const CRect target(0, i * metrics.height, metrics.width, (i + 1) * metrics.height);
        PlayEnhMetaFile(&dc, GetPage(i), &target);
    }
    HENHMETAFILE all = dc.CloseEnhanced();
    if (all == nullptr)
        return false;
    const bool written = ExportToEnhMetaFile(all, path);
    // The joined drawing is not one of the kept pages, so it is deleted here whether or not it was
    // written.
    DeleteEnhMetaFile(all);
    return written;
}
