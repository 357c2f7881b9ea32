// A split pane of the method editor: the method list at the left, an editor at the right, with a bar
// between them that does not move. The document fills, selects and clears a pane through the operations
// here without knowing its kind.
#pragma once

#include <framework/ui/windows/CSplitterWnd.h>
#include <framework/ui/windows/CView.h>

class InstrumentEditorDoc;
class MethodListView;

// The splitter of a method split pane: its bar cannot be dragged.
class MethSplitWnd : public CSplitterWnd
{
public:
    int HitTest(CPoint pt) const override;
};

class MethSplitView : public CView
{
    DECLARE_DYNAMIC(MethSplitView)
public:
    ~MethSplitView() override;

    void OnDraw(CDC*) override {}

    MethodListView* List() const { return m_list; }
    CWnd* RightPane() const { return m_right; }
    MethSplitWnd& Splitter() { return m_splitter; }

    // Shows the item at `index`; false when the pane refuses it (the list keeps its current item).
    virtual bool SelectListItem(int index) = 0;

protected:
    explicit MethSplitView(const CRuntimeClass* rightPane) : m_rightClass(rightPane) {}

    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;
    LRESULT OnListClick(WPARAM index, LPARAM);
    InstrumentEditorDoc* Document() const;
    DECLARE_MESSAGE_MAP()

private:
    const CRuntimeClass* m_rightClass;
    MethSplitWnd m_splitter;
    MethodListView* m_list = nullptr;
    CWnd* m_right = nullptr;
};
