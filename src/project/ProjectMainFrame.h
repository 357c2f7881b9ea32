// The project window: the project document's child frame, always maximised. A splitter holds the
// project tree (for a window of several projects) and the object view with the table tabs; above them a
// tool bar, the view-as bar and the normal filter bar (or, in data-selection mode, the selection bar in
// place of the tool bar). Commands the frame leaves unhandled go to every view of the document in turn.
#pragma once

#include <acquisition/CExpressDlgBar.h>
#include <base/data/FieldDef.h>
#include <base/ui/MDialogBar.h>
#include <base/ui/MEdit.h>
#include <base/ui/MToolBar.h>
#include <framework/ui/windows/CMDIChildWnd.h>
#include <framework/ui/windows/CSplitterWnd.h>

class CCmdUI;

class ProjectMainFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(ProjectMainFrame)
public:
    ProjectMainFrame();
    ~ProjectMainFrame() override;

    // The two bar layouts: the tool bar (normal) or the selection bar (data-selection mode) first in
    // the row, the view-as bar and the normal filter bar after it.
    void ShowNormalBars();
    void ShowSelectionBars();

    // A window of one project has no tree column; a window of several keeps it, at its width.
    void RemoveTreeColumn();
    void KeepTreeColumn();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    MToolBar& GetToolBar() { return m_wndToolBar; }
    MDialogBar& GetViewAsBar() { return m_wndViewAsBar; }
    MDialogBar& GetFilterBar() { return m_wndFilterBar; }
    MDialogBar& GetSelectionBar() { return m_wndSelectionBar; }
    CExpressDlgBar& GetExpressBar() { return m_wndExpressBar; }
    MEdit& GetRowsPerPageEdit() { return m_rowsPerPage; }
    CSplitterWnd& GetSplitter() { return m_wndSplitter; }
    // The filter bar's template: 22522 in this edition, 20198 in the other.
    static UINT FilterBarTemplate();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;
    // The first showing ends the log-on's hold on the tables.
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    // Coming back to the program tells every view of the document (hint 28).
    void OnActivateApp(BOOL bActive, DWORD dwThreadID) override;
    void OnUpdateSelect(CCmdUI* pCmdUI);
    void OnUpdateSelectionOther(CCmdUI* pCmdUI);
    // The tab window switched: the document's current view type follows the shown table.
    LRESULT OnTabChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool createBars();
    void dockFirstBar(CControlBar& first, CControlBar& hidden);

    MToolBar m_wndToolBar;
    MDialogBar m_wndViewAsBar;
    MDialogBar m_wndFilterBar;
    MDialogBar m_wndSelectionBar;
    CExpressDlgBar m_wndExpressBar;
    CSplitterWnd m_wndSplitter;
    MEdit m_rowsPerPage;
    FieldDef m_rowsPerPageDef;
    int32_t m_rowsPerPageValue = 0;
    CDocument* m_pCreatingDocument = nullptr; // the document the frame is made for
    bool m_created = false;
    bool m_shown = false;
};
