// The method editor window. One of the main frame's work modes: a maximised MDI child whose title names
// the pane shown, and whose navigation links switch the document's panes.
#pragma once

#include <base/ui/AcquisitionBarFrame.h>
#include <framework/ui/windows/CToolBar.h>

class InstrumentEditorDoc;

class InstrumentEditorMainFrame : public AcquisitionBarFrame
{
    DECLARE_DYNCREATE(InstrumentEditorMainFrame)
public:
    InstrumentEditorMainFrame();
    ~InstrumentEditorMainFrame() override;

    void ActivateFrame(int nCmdShow = -1) override;
    BOOL DestroyWindow() override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;

    void OnMethodSetPane();
    void OnProcessingPane();
    void OnInstrumentPane();
    LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
    // The tool bar's commands act on the method of the pane shown.
    void OnNewMethod();
    void OnOpenMethod();
    void OnSaveMethod();
    void OnSaveMethodAs();
    void OnSaveAll();
    void OnUpdateSaveAll(CCmdUI* pCmdUI);
    void OnUpdateEditsMethods(CCmdUI* pCmdUI);
    void OnUpdateSaveMethod(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    InstrumentEditorDoc* editorDocument();
    CToolBar m_toolBar;
    // Shows a pane and highlights its link; a refused switch highlights the link of the pane that stays.
    void showPane(int pane);
};
