// The method editor window. One of the main frame's work modes: a maximised MDI child whose title names
// the pane shown, and whose navigation links switch the document's panes.
#pragma once

#include <base/ui/AcquisitionBarFrame.h>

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

    void OnMethodSetPane();
    void OnProcessingPane();
    void OnInstrumentPane();
    LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    InstrumentEditorDoc* editorDocument();
    // Shows a pane and highlights its link; a refused switch highlights the link of the pane that stays.
    void showPane(int pane);
};
