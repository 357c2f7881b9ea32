/*
 * Divides a window into a grid of panes with draggable bars between them. CreateStatic sets the
 * grid's size and CreateView fills its cells; a pane is tied to its cell only by its control id,
 * so there is no separate table of panes. RecalcLayout turns the ideal sizes of rows and columns
 * into current ones and places the panes, once all cells are filled. The widget forwards the mouse
 * to StartTracking, TrackTo and StopTracking, which change an ideal size and lay out again.
 */
#include "CSplitterWnd.h"

#include "CCreateContext.h"
#include "ExceptionBarrier.h"

#include <QMouseEvent>
#include <QWidget>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// Hands the pointer's presses, moves and releases on the bars to the splitter.
class SplitterWidget : public QWidget
{
public:
    SplitterWidget(QWidget* parent, CSplitterWnd* splitter) : QWidget(parent), m_splitter(splitter)
    {
        // Without mouse tracking Qt sends move events only while a button is held, which is all
        // that dragging needs.
        setMouseTracking(false);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) {
            call([&](CSplitterWnd* s) { s->StartTracking(point(e)); });
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        call([&](CSplitterWnd* s) {
            // A move also arrives when the press missed the bars, in which case nothing is being
            // tracked.
            if (s->IsTracking()) {
                s->TrackTo(point(e));
            }
        });
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) {
            call([&](CSplitterWnd* s) {
                if (s->IsTracking()) {
                    // The last position is applied before StopTracking, because TrackTo needs the
                    // bar that StopTracking forgets.
                    s->TrackTo(point(e));
                    s->StopTracking();
                }
            });
        }
    }

private:
    static CPoint point(const QMouseEvent* e)
    {
        const QPoint p = e->position().toPoint();
        return CPoint(p.x(), p.y());
    }
    template <class F> void call(F&& f)
    {
        // Qt event handlers must not let exceptions through, so the splitter's code runs inside
        // the barrier. The guarded pointer is checked on each call, since the widget may still get
        // events when the splitter object is gone.
        kw::ui::callGuarded(nullptr, [&] {
            if (auto* s = static_cast<CSplitterWnd*>(m_splitter.get())) {
                f(s);
            }
        });
    }
    CWnd::Guard m_splitter;
};

} // namespace

CSplitterWnd::CSplitterWnd() = default;
CSplitterWnd::~CSplitterWnd() = default;

QWidget* CSplitterWnd::CreateWidget(QWidget* pParent, const CREATESTRUCT&)
{
    return new SplitterWidget(pParent, this);
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // Sixteen rows and columns are the limit because a pane's id packs its row and column in steps
    // of 16.
    if (pParentWnd == nullptr || nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16) {
        return FALSE;
    }
    m_nRows = m_nMaxRows = nRows;
    m_nCols = m_nMaxCols = nCols;
    // The counts and size records are in place before the window is created, because a size
    // message during creation leads to RecalcLayout, which reads them.
    m_pRowInfo.assign(static_cast<size_t>(nRows), CRowColInfo{});
    m_pColInfo.assign(static_cast<size_t>(nCols), CRowColInfo{});
    CRect rect;
    pParentWnd->GetClientRect(&rect);
    return CWnd::CreateEx(0, nullptr, nullptr, (dwStyle & ~WS_POPUP) | WS_CHILD, 0, 0, rect.Width(),
                          rect.Height(), pParentWnd, nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext)
{
    // GetPane finds a window already in the cell, so a cell cannot be filled twice.
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || pViewClass == nullptr ||
        GetPane(row, col) != nullptr) {
        return FALSE;
    }
    // Each view created in a row overwrites that row's ideal height, and likewise for the column's
    // width, so the last one created decides. The sizes stay recorded even if creating the view
    // fails.
    m_pRowInfo[static_cast<size_t>(row)].nIdealSize = sizeInit.cy;
    m_pColInfo[static_cast<size_t>(col)].nIdealSize = sizeInit.cx;
    CObject* object = pViewClass->CreateObject();
    // The class is only known at run time, so the object's type is checked before the cast; an
    // object that is no window is deleted and refused.
    auto* wnd =
        object != nullptr && object->IsKindOf(RUNTIME_CLASS(CWnd)) ? static_cast<CWnd*>(object) : nullptr;
    if (wnd == nullptr) {
        delete object;
        return FALSE;
    }
    // A failed Create may already have deleted the object; the guard tells whether it is still
    // there, which prevents a second delete below.
    const Guard guard(wnd);
    if (!wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER,
                     CRect(0, 0, sizeInit.cx, sizeInit.cy), this, static_cast<UINT>(IdFromRowCol(row, col)),
                     pContext)) {
        if (guard && wnd->m_hWnd == nullptr) {
            delete wnd; // never became a window, so nothing else deletes it
        }
        return FALSE;
    }
    return TRUE;
}

int CSplitterWnd::IdFromRowCol(int row, int col) const
{
    // Row 2, column 3 gives the first pane id plus 35. IsChildPane undoes this by dividing by 16,
    // so both must change together.
    return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + col;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols) {
        return nullptr;
    }
    return GetDlgItem(IdFromRowCol(row, col));
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const
{
    // Only direct children count; a window nested inside a pane is not a pane.
    if (pWnd == nullptr || pWnd->GetParent() != this) {
        return FALSE;
    }
    const int offset = pWnd->GetDlgCtrlID() - static_cast<int>(AFX_IDW_PANE_FIRST);
    const int row = offset / 16;
    const int col = offset % 16;
    // The offset is tested as well as the row and column, because the division rounds towards
    // zero: an offset of -1 would give row 0. Neither output is written on failure.
    if (offset < 0 || row >= m_nRows || col >= m_nCols) {
        return FALSE;
    }
    if (pRow != nullptr) {
        *pRow = row;
    }
    if (pCol != nullptr) {
        *pCol = col;
    }
    return TRUE;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    // A row outside the grid reports zero for both sizes.
    cyCur = cyMin = 0;
    if (row >= 0 && row < m_nRows) {
        cyCur = m_pRowInfo[static_cast<size_t>(row)].nCurSize;
        cyMin = m_pRowInfo[static_cast<size_t>(row)].nMinSize;
    }
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    // Only stores the sizes; the panes move at the next RecalcLayout. A row outside the grid is
    // ignored.
    if (row >= 0 && row < m_nRows) {
        m_pRowInfo[static_cast<size_t>(row)].nIdealSize = cyIdeal;
        m_pRowInfo[static_cast<size_t>(row)].nMinSize = cyMin;
    }
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = cxMin = 0;
    if (col >= 0 && col < m_nCols) {
        cxCur = m_pColInfo[static_cast<size_t>(col)].nCurSize;
        cxMin = m_pColInfo[static_cast<size_t>(col)].nMinSize;
    }
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col >= 0 && col < m_nCols) {
        m_pColInfo[static_cast<size_t>(col)].nIdealSize = cxIdeal;
        m_pColInfo[static_cast<size_t>(col)].nMinSize = cxMin;
    }
}

void CSplitterWnd::InsertRow(int row, int cyIdeal, int cyMin)
{
    if (m_nRows >= 16) {
        return; // pane ids leave room for 16 rows
    }
    // A row equal to the current count appends at the bottom, and larger or negative values are
    // drawn to the nearest end.
    row = std::clamp(row, 0, m_nRows);
    // Panes at and below the new row move down one row, from the bottom up so no two share an id.
    for (int r = m_nRows - 1; r >= row; --r) {
        for (int c = 0; c < m_nCols; ++c) {
            if (CWnd* pane = GetPane(r, c)) {
                pane->SetDlgCtrlID(IdFromRowCol(r + 1, c));
            }
        }
    }
    CRowColInfo info;
    info.nIdealSize = cyIdeal;
    info.nMinSize = cyMin;
    m_pRowInfo.insert(m_pRowInfo.begin() + row, info);
    // The count goes up only after the ids have moved, as the loop above walks the old rows. No
    // layout is done here: the new row's cells are empty, and RecalcLayout leaves an incomplete
    // grid as it is until CreateView has filled them.
    ++m_nRows;
    m_nMaxRows = std::max(m_nMaxRows, m_nRows);
}

void CSplitterWnd::DeleteRow(int row)
{
    // The last remaining row cannot be deleted, so the grid never becomes empty this way.
    if (row < 0 || row >= m_nRows || m_nRows <= 1) {
        return;
    }
    // The row's panes go first, which frees their ids for the row below.
    for (int c = 0; c < m_nCols; ++c) {
        if (CWnd* pane = GetPane(row, c)) {
            pane->DestroyWindow();
        }
    }
    // Goes from the top down, the reverse of InsertRow: each row takes the ids that the row above
    // has just given up, so no two panes share one.
    for (int r = row + 1; r < m_nRows; ++r) {
        for (int c = 0; c < m_nCols; ++c) {
            if (CWnd* pane = GetDlgItem(IdFromRowCol(r, c))) {
                pane->SetDlgCtrlID(IdFromRowCol(r - 1, c));
            }
        }
    }
    m_pRowInfo.erase(m_pRowInfo.begin() + row);
    --m_nRows;
    RecalcLayout();
}

void CSplitterWnd::LayoutAxis(std::vector<CRowColInfo>& infos, int count, int total, int gap, int border)
{
    // Shares out the room left after both borders and the gaps. For a total of 300, a border of 2,
    // a gap of 6 and three entries, 300 - 4 - 12 = 284 remains. An ideal of 100 takes 100, an
    // ideal of 10 with a minimum of 20 gets 0, and the last takes the remaining 184. A hidden
    // entry still keeps its gap.
    int remaining = total - 2 * border - (count - 1) * gap;
    for (int i = 0; i < count; ++i) {
        CRowColInfo& info = infos[static_cast<size_t>(i)];
        if (i == count - 1) {
            info.nCurSize = std::max(0, remaining); // the last takes what is left
        } else if (info.nIdealSize < info.nMinSize || remaining <= 0) {
            info.nCurSize = 0; // too small to be seen
        } else {
            // An entry near the end may get less than its ideal size, but the ideal itself is
            // kept, so it grows back when the window does.
            info.nCurSize = std::min(info.nIdealSize, remaining);
        }
        remaining -= info.nCurSize;
    }
}

void CSplitterWnd::RecalcLayout()
{
    if (m_hWnd == nullptr || m_nRows == 0 || m_nCols == 0) {
        return;
    }
    // Rows may be added before their panes: lay out only a complete grid.
    for (int r = 0; r < m_nRows; ++r) {
        for (int c = 0; c < m_nCols; ++c) {
            if (GetPane(r, c) == nullptr) {
                return;
            }
        }
    }
    CRect client;
    GetClientRect(&client);
    // Both axes must be worked out before the panes are placed, as each pane needs its row's
    // height and its column's width.
    LayoutAxis(m_pRowInfo, m_nRows, client.Height(), m_cySplitterGap, m_cyBorder);
    LayoutAxis(m_pColInfo, m_nCols, client.Width(), m_cxSplitterGap, m_cxBorder);
    int y = m_cyBorder;
    for (int r = 0; r < m_nRows; ++r) {
        const int cy = m_pRowInfo[static_cast<size_t>(r)].nCurSize;
        int x = m_cxBorder;
        for (int c = 0; c < m_nCols; ++c) {
            const int cx = m_pColInfo[static_cast<size_t>(c)].nCurSize;
            GetPane(r, c)->MoveWindow(x, y, cx, cy, TRUE);
            x += cx + m_cxSplitterGap;
        }
        y += cy + m_cySplitterGap;
    }
}

int CSplitterWnd::HitTest(CPoint pt) const
{
    int y = m_cyBorder;
    // The last row has no bar after it. With a border of 2, a first row of 100 and a gap of 6, the
    // first bar covers y from 102 to 107. Rows are tested before columns, so a point where two
    // bars cross picks the row bar.
    for (int r = 0; r + 1 < m_nRows; ++r) {
        const int cur = m_pRowInfo[static_cast<size_t>(r)].nCurSize;
        y += std::max(0, cur);
        if (pt.y >= y && pt.y < y + m_cySplitterGap) {
            return vSplitterBar1 + r;
        }
        y += m_cySplitterGap;
    }
    int x = m_cxBorder;
    for (int c = 0; c + 1 < m_nCols; ++c) {
        x += std::max(0, m_pColInfo[static_cast<size_t>(c)].nCurSize);
        if (pt.x >= x && pt.x < x + m_cxSplitterGap) {
            return hSplitterBar1 + c;
        }
        x += m_cxSplitterGap;
    }
    return noHit;
}

BOOL CSplitterWnd::StartTracking(CPoint pt)
{
    const int hit = HitTest(pt);
    if (hit < vSplitterBar1) {
        return FALSE;
    }
    m_nTrackHit = hit;
    return TRUE;
}

void CSplitterWnd::TrackTo(CPoint pt)
{
    // The bar follows the pointer: the row (column) before it takes the room up to the pointer.
    const bool rowBar = m_nTrackHit < hSplitterBar1;
    // The stored hit is a bar code plus an index, and row bars are told from column bars by lying
    // below hSplitterBar1.
    const int index = m_nTrackHit - (rowBar ? vSplitterBar1 : hSplitterBar1);
    std::vector<CRowColInfo>& infos = rowBar ? m_pRowInfo : m_pColInfo;
    if (index < 0 || index >= static_cast<int>(infos.size())) {
        return;
    }
    // Start is where the pane before the bar begins. With a border of 2, a gap of 6 and a first
    // row of 100, the second row starts at 108, so dragging its bar to y = 170 gives it an ideal
    // height of 62.
    int start = rowBar ? m_cyBorder : m_cxBorder;
    for (int i = 0; i < index; ++i) {
        start += std::max(0, infos[static_cast<size_t>(i)].nCurSize) +
                 (rowBar ? m_cySplitterGap : m_cxSplitterGap);
    }
    // A pointer dragged past the pane's start gives 0 rather than a negative size. An ideal below
    // the minimum is kept too, and LayoutAxis then hides the pane until the bar is dragged back.
    infos[static_cast<size_t>(index)].nIdealSize = std::max(0, (rowBar ? pt.y : pt.x) - start);
    RecalcLayout();
}

void CSplitterWnd::StopTracking()
{
    m_nTrackHit = noHit;
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Only current sizes are recomputed, so the user's chosen sizes outlast a change of the
    // window's size.
    RecalcLayout();
}
