// A splitter whose panes are added one by one after it is made, stacked from top to bottom, each with the
// height it was given; the user drags the bars between them. A pane is found by its window class.
#pragma once

#include <framework/ui/windows/CSplitterWnd.h>

struct CCreateContext;
struct CRuntimeClass;

class DynSplitterWnd : public CSplitterWnd
{
    DECLARE_DYNAMIC(DynSplitterWnd)
public:
    // The one arrangement there is: panes stacked, each as wide as the splitter.
    static constexpr int kStacked = 0;

    DynSplitterWnd();
    ~DynSplitterWnd() override;

    // Makes the splitter over the parent's client area; the context goes to every pane added later, so it
    // has to live until the last AddPane. FALSE for an arrangement there is not.
    BOOL Create(CWnd* pParentWnd, int nMode, CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // A pane of that class below the others, size.cy high; null when it cannot be made.
    CWnd* AddPane(const CRuntimeClass* pClass, SIZE size, int nFlags);
    // The first pane of exactly that class, or null.
    CWnd* GetPane(const CRuntimeClass* pClass) const;
    using CSplitterWnd::GetPane;
    int GetPaneCount() const { return m_nPanes; }

    // The splitter takes the new size; each pane keeps its share of the height.
    virtual void ResizePanes(int cx, int cy);

private:
    CCreateContext* m_pContext = nullptr;
    int m_nPanes = 0;
};
