// A static splitter: a grid of panes (views or other child windows) with bars between them that the
// user drags. Panes are the splitter's children with the ids IdFromRowCol gives. Rows can be added and
// removed at run time; the layout waits until every pane of the grid exists.
#pragma once

#include <framework/ui/windows/CWnd.h>
#include <vector>

struct CCreateContext;
struct CRuntimeClass;

class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    // Hit-test answers: nothing, or the bar above row n (vertical bar left of column n) counted from 1
    enum HitTestValue
    {
        noHit = 0,
        vSplitterBar1 = 101, // + row - 1: the horizontal bar below row (n - 101)
        hSplitterBar1 = 201, // + column - 1: the vertical bar right of column (n - 201)
    };

    virtual BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                              UINT nID = AFX_IDW_PANE_FIRST);
    // Creates a view of pViewClass as the pane at (row, col); sizeInit is its first ideal size.
    virtual BOOL CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                            CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const;
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const;

    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);

    // Rows at run time: InsertRow adds an empty row (its panes come after, by id); DeleteRow destroys the
    // row's panes and moves the panes below up one row, keeping them.
    void InsertRow(int row, int cyIdeal = 0, int cyMin = 0);
    void DeleteRow(int row);

    // Places the panes and bars. Does nothing while a pane of the grid is missing.
    virtual void RecalcLayout();
    // What is at pt (client coordinates). A drag starts only on a bar: answering noHit refuses it.
    virtual int HitTest(CPoint pt) const;

    // Dragging, as the pointer does it: begin on a bar (refused when HitTest answers noHit), move,
    // end. Returns whether a drag began.
    BOOL StartTracking(CPoint pt);
    void TrackTo(CPoint pt);
    void StopTracking();
    BOOL IsTracking() const { return m_nTrackHit != noHit; }

    struct CRowColInfo
    {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = -1; // -1 until the first layout
    };

    // Sizes of the parts between panes
    int m_cxSplitter = 7, m_cySplitter = 7;
    int m_cxBorderShare = 0, m_cyBorderShare = 0;
    int m_cxSplitterGap = 7, m_cySplitterGap = 7;
    int m_cxBorder = 2, m_cyBorder = 2;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;
    DECLARE_MESSAGE_MAP()

    int m_nMaxRows = 0, m_nMaxCols = 0;
    int m_nRows = 0, m_nCols = 0;
    std::vector<CRowColInfo> m_pRowInfo;
    std::vector<CRowColInfo> m_pColInfo;
    BOOL m_bHasHScroll = FALSE, m_bHasVScroll = FALSE;

private:
    void LayoutAxis(std::vector<CRowColInfo>& infos, int count, int total, int gap, int border);
    int m_nTrackHit = noHit;
};
