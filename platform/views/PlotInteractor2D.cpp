/*
 * Turns user actions into changes of the plot's visible world, and keeps the legend's scroll
 * position. A drag goes through RectToWorld to a world rectangle, which ZoomIn shows after putting
 * the old one on the history; ZoomOut takes worlds off that history, last first, and FullView
 * empties it. The drawable is used without a null check and must be set, while the window may be
 * null.
 */
#include "PlotInteractor2D.h"

#include "PlotDrawable2D.h"

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <framework/ui/clipboard/COleDataSource.h>
#include <framework/ui/drawing/CBitmap.h>
#include <framework/ui/drawing/CMetaFileDC.h>
#include <framework/ui/windows/CWnd.h>

namespace
{
// A drag shorter than this is a click.
constexpr int kMinimumBand = 4;
} // namespace

PlotInteractor2D::PlotInteractor2D(PlotDrawable2D* drawable, CWnd* wnd) : m_drawable(drawable), m_wnd(wnd) {}

void PlotInteractor2D::ZoomIn(const WorldRect& world, bool pushHistory)
{
    // An empty world leaves view and history alone, so the result of RectToWorld can be passed in
    // even for a click.
    if (world.IsEmpty()) {
        return;
    }
    if (pushHistory) {
        m_history.push_back(m_drawable->GetWorld());
    }
    m_drawable->SetWorld(world);
}

bool PlotInteractor2D::ZoomOut()
{
    if (!m_drawable->IsZoomed() && m_history.empty()) {
        return false;
    }
    // The plot is zoomed but nothing was recorded, as after ZoomIn without pushHistory, so the
    // full view is the only way back.
    if (m_history.empty()) {
        FullView();
        return true;
    }
    m_drawable->SetWorld(m_history.back());
    m_history.pop_back();
    return true;
}

void PlotInteractor2D::FullView()
{
    m_history.clear();
    m_drawable->SetWorld(m_drawable->GetDefaultWorld());
}

WorldRect PlotInteractor2D::RectToWorld(const CRect& band) const
{
    // A drag up or to the left arrives with its edges swapped; sorting them keeps width and height
    // positive.
    CRect r(std::min(band.left, band.right), std::min(band.top, band.bottom), std::max(band.left, band.right),
            std::max(band.top, band.bottom));
    if (r.Width() < kMinimumBand || r.Height() < kMinimumBand) {
        return WorldRect{0, 0, 0, 0};
    }
    // Clipping and conversion use the same MDC, made for the band's centre. The size test came
    // before the clipping, so a band that is cut to a sliver still counts, while one wholly
    // outside gives an empty world.
    const MDC mdc = m_drawable->MakeMDC(nullptr, r.CenterPoint());
    const CRect& area = mdc.GetPlotArea();
    r.left = std::max(r.left, area.left);
    r.right = std::min(r.right, area.right);
    r.top = std::max(r.top, area.top);
    r.bottom = std::min(r.bottom, area.bottom);
    if (r.IsRectEmpty()) {
        return WorldRect{0, 0, 0, 0};
    }
    return WorldRect{mdc.LogicalToWorldX(r.left), mdc.LogicalToWorldY(r.top), mdc.LogicalToWorldX(r.right),
                     mdc.LogicalToWorldY(r.bottom)};
}

bool PlotInteractor2D::SetPickCursor(CPoint point)
{
    QWidget* widget = m_wnd != nullptr ? m_wnd->GetClientWidget() : nullptr;
    if (widget == nullptr) {
        return false;
    }
    if (m_drawable->GetPlotArea().PtInRect(point)) {
        widget->setCursor(Qt::CrossCursor);
        return true;
    }
    widget->unsetCursor();
    return false;
}

bool PlotInteractor2D::CopyToClipboard(const CRect* band)
{
    const CRect bounds = m_drawable->GetBoundingRect();
    CMetaFileDC meta;
    if (!meta.CreateEnhanced(nullptr, nullptr, &bounds, "Plot")) {
        return false;
    }
    // The metafile is finished first, so a failure there returns before anything reaches the
    // clipboard.
    m_drawable->Draw(&meta);
    HENHMETAFILE emf = meta.CloseEnhanced();
    if (emf == nullptr) {
        return false;
    }
    m_drawable->SaveBitmap();
    QImage image = *m_drawable->GetSavedBitmap();
    if (band != nullptr) {
        // The picture begins at the corner of the bounds, so the band is shifted by it: left 120
        // with bounds.left 20 starts at column 100.
        image = image.copy(band->left - bounds.left, band->top - bounds.top, band->Width(), band->Height());
    }
    auto* bitmap = new CBitmap;
    bitmap->CreateFromImage(image);
    auto* source = new COleDataSource;
    STGMEDIUM medium;
    medium.tymed = TYMED_ENHMF;
    medium.hEnhMetaFile = emf;
    source->CacheData(CF_ENHMETAFILE, &medium);
    STGMEDIUM pixels;
    pixels.tymed = TYMED_GDI;
    pixels.hBitmap = bitmap;
    source->CacheData(CF_BITMAP, &pixels);
    source->SetClipboard();
    return true;
}

void PlotInteractor2D::Resize(CDC*, int cx, int cy)
{
    // At least one unit each way, so that a window shrunk to nothing does not leave an empty
    // rectangle.
    m_drawable->SetBoundingRect(CRect(0, 0, std::max(cx, 1), std::max(cy, 1)));
}

void PlotInteractor2D::SetScrollRange(int lines, int page)
{
    // The page comes first because the maximum depends on it: 40 lines with a page of 15 scroll to
    // 25, and 10 lines do not scroll. The position is then pulled into the new range.
    m_scrollPage = std::max(1, page);
    m_scrollMax = std::max(0, lines - m_scrollPage);
    m_scrollPos = std::clamp(m_scrollPos, 0, m_scrollMax);
}

int PlotInteractor2D::OnVScroll(unsigned code, int thumbPos)
{
    int pos = m_scrollPos;
    switch (code) {
    case LineUp: --pos; break;
    case LineDown: ++pos; break;
    case PageUp: pos -= m_scrollPage; break;
    case PageDown: pos += m_scrollPage; break;
    case ThumbPosition:
    case ThumbTrack: pos = thumbPos; break;
    case Top: pos = 0; break;
    case Bottom: pos = m_scrollMax; break;
    // Other codes leave the position as it was.
    default: break;
    }
    // One clamp serves all cases: a page of 15 up from position 3 gives -12 and ends at 0.
    m_scrollPos = std::clamp(pos, 0, m_scrollMax);
    return m_scrollPos;
}
