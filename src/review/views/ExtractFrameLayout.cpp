// The review window's pane sizes: kept in proportion when the window changes size, set by the layout
// commands, and chosen for what the review document loaded.
#include "CChromView2.h"
#include "CContourView.h"
#include "ExtractFrame.h"
#include "ReviewPaneScaling.h"
#include "SplitterCurrentSize.h"

#include <framework/ui/windows/CWinApp.h>
#include <resources/review_ids.h>
#include <review/ReviewDoc.h>
#include <views/MTabWnd.h>

using reviewpanes::ScaleExtent;
using reviewpanes::Share;

namespace {

// Rescales the review window's splitter panes when the frame changes size and writes fresh sizes
// for the layout commands. Resizing is relative: scalePanes multiplies the current extents from
// m_cxPrevious and m_cyPrevious to the new size and then stores that size for the next round. The
// layout commands are absolute: they measure the client area and divide it through setColumns,
// setLeftRows and setRightRows, which also lay the splitter out. After a load, OnArrangeAfterLoad
// compares the open panes with the loaded data and posts a layout command or brings a tab forward.
void scaleRows(CSplitterWnd& splitter, int previous, int now)
{
    for (int row = 0; row < splitter.GetRowCount(); ++row) {
        int current = 0;
        int minimum = 0;
        splitter.GetRowInfo(row, current, minimum);
        splitter.SetRowInfo(row, ScaleExtent(current, previous, now), minimum);
    }
}

CRect clientOf(CWnd& wnd)
{
    CRect rect;
    wnd.GetClientRect(&rect);
    return rect;
}

void postToMainWindow(UINT command)
{
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, command, 0);
}

} // namespace

void ExtractFrame::OnSize(UINT nType, int cx, int cy)
{
    // A zero width or height, as a minimised window reports, skips the scaling, so the previous
    // size stays the last real one and the proportions survive until the window is restored.
    if (ArePanesCreated() && cx != 0 && cy != 0) {
        // Before its first layout the outer splitter knows no widths to keep in proportion.
        if (m_bSpectralLayout && reviewpanes::CurrentColumn(m_wndOuterSplitter, 0) == -1)
            return;
        scalePanes(cx, cy);
    }
    // scalePanes only records sizes in the splitters; the base class's handling lays the frame out
    // with them, so it has to come after.
    CMDIChildWnd::OnSize(nType, cx, cy);
    if (ArePanesCreated())
        ArrangeBars();
}

void ExtractFrame::scalePanes(int cx, int cy)
{
    // The outer and right splitters are used in the spectral layout alone; the left splitter
    // exists in both layouts and is scaled below in either case.
    if (m_bSpectralLayout) {
        int left = 0;
        int right = 0;
        int minimumLeft = 0;
        int minimumRight = 0;
        m_wndOuterSplitter.GetColumnInfo(0, left, minimumLeft);
        m_wndOuterSplitter.GetColumnInfo(1, right, minimumRight);
        const auto [newLeft, newRight] = reviewpanes::ScaleColumns(left, right, m_cxPrevious, cx);
        m_wndOuterSplitter.SetColumnInfo(0, newLeft, minimumLeft);
        m_wndOuterSplitter.SetColumnInfo(1, newRight, minimumRight);
        scaleRows(m_wndRightSplitter, m_cyPrevious, cy);
    }
    scaleRows(m_wndLeftSplitter, m_cyPrevious, cy);
    // Stored last, because every scaling above still needs the old size as its base.
    m_cxPrevious = cx;
    m_cyPrevious = cy;
}

// Sets tab row, chromatogram and channel tabs, top to bottom. A size of 0 collapses a row, and the
// minimum of 0 puts no lower limit on it. RecalcLayout is what moves the panes.
void ExtractFrame::setLeftRows(int row0, int row1, int row2)
{
    m_wndLeftSplitter.SetRowInfo(0, row0, 0);
    m_wndLeftSplitter.SetRowInfo(1, row1, 0);
    m_wndLeftSplitter.SetRowInfo(2, row2, 0);
    m_wndLeftSplitter.RecalcLayout();
}

void ExtractFrame::setColumns(int left, int right)
{
    m_wndOuterSplitter.SetColumnInfo(0, left, 0);
    m_wndOuterSplitter.SetColumnInfo(1, right, 0);
    m_wndOuterSplitter.RecalcLayout();
}

void ExtractFrame::setRightRows(int row0, int row1)
{
    m_wndRightSplitter.SetRowInfo(0, row0, 0);
    m_wndRightSplitter.SetRowInfo(1, row1, 0);
    m_wndRightSplitter.RecalcLayout();
}

void ExtractFrame::OnChromatogramLayout()
{
    if (!isIdle() || !ArePanesCreated())
        return;
    // In the spectral layout the left splitter is just one column of the outer one, so its own
    // width would be too small a base for the full-width column set below.
    const CRect area = clientOf(m_bSpectralLayout ? m_wndOuterSplitter : m_wndLeftSplitter);
    if (m_bSpectralLayout)
        setColumns(area.Width(), 0);
    setLeftRows(0, Share(area.Height(), 60), Share(area.Height(), 40));
}

void ExtractFrame::OnSpectralLayout()
{
    // The plain layout has no right column to open, so the command does nothing there.
    if (!isIdle() || !ArePanesCreated() || !m_bSpectralLayout)
        return;
    const CRect area = clientOf(m_wndOuterSplitter);
    setColumns(Share(area.Width(), 50), Share(area.Width(), 50));
    setLeftRows(Share(area.Height(), 35), Share(area.Height(), 35), Share(area.Height(), 30));
    setRightRows(Share(area.Height(), 65), Share(area.Height(), 35));
}

void ExtractFrame::OnTwoChromatogramLayout()
{
    if (!isIdle() || !ArePanesCreated())
        return;
    const CRect area = clientOf(m_bSpectralLayout ? m_wndOuterSplitter : m_wndLeftSplitter);
    // The spectrum column is closed as in the chromatogram layout; the difference is that the tab
    // row stays open, to hold the second chromatogram.
    if (m_bSpectralLayout)
        setColumns(area.Width(), 0);
    setLeftRows(Share(area.Height(), 35), Share(area.Height(), 35), Share(area.Height(), 30));
    if (m_bSpectralLayout)
        showTabOf(RUNTIME_CLASS(CChromView2));
}

void ExtractFrame::OnArrangeAfterLoad()
{
    if (ArePanesCreated() && m_bSpectralLayout && m_pDoc != nullptr) {
        const int spectrumColumn = reviewpanes::CurrentColumn(m_wndOuterSplitter, 1);
        const int tabRow = reviewpanes::CurrentRow(m_wndLeftSplitter, 0);
        // With spectral data the spectral layout is requested only if m_rows2D is empty and the
        // spectrum column or the tab row is collapsed; sizes of panes already open are kept.
        if (hasSpectralData()) {
            if (m_pDoc->m_rows2D.GetSize() == 0 && (spectrumColumn == 0 || tabRow == 0)) {
                // Posted, so the layout changes after this handler has returned, while the tab is
                // switched at once.
                postToMainWindow(ID_SPECTRAL_LAYOUT);
                showTabOf(RUNTIME_CLASS(CContourView));
            }
        } else if (tabRow != 0) {
            // An open tab row beside a closed spectrum column is the two-chromatogram arrangement:
            // it is kept and only its tab is brought forward.
            if (spectrumColumn != 0)
                postToMainWindow(ID_CHROMATOGRAM_LAYOUT);
            else
                showTabOf(RUNTIME_CLASS(CChromView2));
        }
    }
    ArrangeBars();
}

void ExtractFrame::showTabOf(const CRuntimeClass* viewClass)
{
    // A missing document, view or tab window ends this quietly, as does a view that has no tab
    // (negative index).
    CView* view = m_pDoc != nullptr ? m_pDoc->FindViewOfClass(viewClass) : nullptr;
    auto* tabs = view != nullptr ? dynamic_cast<MTabWnd*>(view->GetParent()) : nullptr;
    if (tabs == nullptr)
        return;
    if (const int index = tabs->FindTabForView(view); index >= 0)
        tabs->SwitchToTab(index, FALSE);
}
