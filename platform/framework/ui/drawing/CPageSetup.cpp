/*
 * Turns the stored paper, orientation and margins into a Qt page layout, and that layout into
 * device metrics. The paper number is read through pageId throughout, so size, layout and metrics
 * agree on A4 for an unknown number. GetMetrics measures the same layout that ToPageLayout gives
 * to other callers.
 */
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <framework/ui/drawing/CPageSetup.h>

namespace {

QPageSize::PageSizeId pageId(short paper)
{
    switch (paper) {
    case DMPAPER_LETTER:
        return QPageSize::Letter;
    case DMPAPER_TABLOID:
        return QPageSize::Tabloid;
    case DMPAPER_LEDGER:
        return QPageSize::Ledger;
    case DMPAPER_LEGAL:
        return QPageSize::Legal;
    case DMPAPER_EXECUTIVE:
        return QPageSize::Executive;
    case DMPAPER_A3:
        return QPageSize::A3;
    case DMPAPER_A5:
        return QPageSize::A5;
    case DMPAPER_B5:
        return QPageSize::JisB5;
    default:
        return QPageSize::A4;
    }
}

} // namespace

bool CPageSetup::IsKnownPaper(short paper)
{
    // A4 is also the fallback answer of pageId, so it needs its own test to count as known.
    return paper == DMPAPER_A4 || pageId(paper) != QPageSize::A4;
}

CSize CPageSetup::GetPaperSize() const
{
    const QSizeF mm = QPageSize(pageId(m_nPaperSize)).size(QPageSize::Millimeter);
    // Millimetres become 0.01 mm: A4 is 21000 by 29700, swapped for landscape.
    CSize size(qRound(mm.width() * 100), qRound(mm.height() * 100));
    if (m_nOrientation == DMORIENT_LANDSCAPE)
        std::swap(size.cx, size.cy);
    return size;
}

QPageLayout CPageSetup::ToPageLayout() const
{
    QPageLayout layout(QPageSize(pageId(m_nPaperSize)),
                       m_nOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Millimeter);
    // Margins that would leave no printable area are cut to keep a tenth of the sheet.
    const CSize paper = GetPaperSize();
    // Each margin is limited to 45% of its side, so two opposite ones take at most 90%. On a side
    // of 21000 the limit is 9450, passed on as 94.5 mm; negative margins become 0.
    auto cut = [](int margin, int extent) { return std::clamp(margin, 0, extent * 45 / 100) / 100.0; };
    layout.setMargins(QMarginsF(cut(m_rtMargin.left, paper.cx), cut(m_rtMargin.top, paper.cy),
                                cut(m_rtMargin.right, paper.cx), cut(m_rtMargin.bottom, paper.cy)));
    return layout;
}

DeviceMetrics CPageSetup::GetMetrics() const
{
    const int dpi = m_nResolution > 0 ? m_nResolution : 600;
    const QPageLayout layout = ToPageLayout();
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    DeviceMetrics m;
    m.dpiX = m.dpiY = dpi;
    m.physicalWidth = full.width();
    m.physicalHeight = full.height();
    // The offset is the distance from the sheet's edge to the printable area: a 10 mm margin at
    // 600 dpi is about 236 pixels.
    m.offsetX = paint.left();
    m.offsetY = paint.top();
    m.width = paint.width();
    m.height = paint.height();
    m.bitsPerPixel = 24;
    m.technology = DT_RASPRINTER;
    return m;
}
