// Merivane's frame: the standard tool bar, the instrument tool bar beside it, the instrument tree at the
// left (hidden until asked for) and a status bar around the one editor view. What the bars report goes to
// the view of the active document.
#pragma once

#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CStatusBar.h>
#include <methods/editor/InstTreeDlgBar.h>
#include <methods/editor/InstrumentToolbar.h>

class StandaloneEditorView;

class InstrumentEditorMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(InstrumentEditorMainFrame)
public:
    static constexpr UINT kInstrumentToolbarId = 6789;

    InstrumentEditorMainFrame();
    ~InstrumentEditorMainFrame() override;

    InstrumentToolbar& InstrumentBar() { return m_instrumentBar; }
    InstTreeDlgBar& TreeBar() { return m_treeBar; }
    bool IsInstrumentBarShown() const;
    bool IsTreeBarShown() const;
    void ShowInstrumentBar(bool show);

    // The frame comes back where it was left, whatever it is asked to show as.
    void ActivateFrame(int nCmdShow = -1) override;
    // Buttons without a prompt of their own (the instruments') show the instrument tool bar's text.
    void GetMessageString(UINT nID, CString& rMessage) const override;
    // Delete deletes the current instrument, except where it edits a text.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnInstrumentButton(UINT nID);
    void OnUpdateInstrumentButton(CCmdUI* pCmdUI);
    LRESULT OnTreeInstrument(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolbarCurrent(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectInstrumentPage(WPARAM wParam, LPARAM lParam);
    void OnToggleInstrumentBar();
    void OnToggleTreeBar();
    void OnUpdateToggleInstrumentBar(CCmdUI* pCmdUI);
    void OnUpdateToggleTreeBar(CCmdUI* pCmdUI);
    // The close box asks the view, which asks to store a changed method first.
    LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    StandaloneEditorView* editorView() const;

    CToolBar m_standardBar;
    InstrumentToolbar m_instrumentBar;
    InstTreeDlgBar m_treeBar;
    CStatusBar m_statusBar;
    CString m_defaultStatusText;
};
