// Merivane's instrument-method editor: the shared editor view, with the instrument tool bar and tree bar
// following the method, instruments deleted, plug-in instruments named by a running number, new methods
// built from a system the person chooses, and the method stored as a method set of its own name.
#pragma once

#include <methods/editor/InstrumentEditorView.h>
#include <vector>

class InstrumentEditorDoc;
class InstrumentEditorMainFrame;

// The name of a new plug-in instrument of `typeName`, given the names of the instruments of that type
// the method holds: the bare type name for the first, then "type-2", "type-3"… counting on from the
// highest number shown.
CString ComInstrumentName(const CString& typeName, const std::vector<CString>& namesOfType);

class StandaloneEditorView : public InstrumentEditorView
{
    DECLARE_DYNCREATE(StandaloneEditorView)
public:
    StandaloneEditorView();
    ~StandaloneEditorView() override;

    // The bars show the method's instruments anew, the current one chosen.
    void RefreshBars();
    // File New: a new method for a system the person chooses. False when nothing changed.
    bool NewFromChosenSystem();
    // File Open: a stored method the person chooses. False when nothing was opened.
    bool OpenChosenMethod();
    // Stores the method, then a method set of its name for it.
    bool SaveAsMethodSet();
    // The editor's window closes once a changed method was stored or given up; the person may cancel.
    void CloseEditor();

    void OnToolbarInstrument(int index);
    void OnTreeInstrument(int index);
    void ShowInstrumentChannel(int index, int channel);
    void AddNewInstrument();
    void DeleteCurrentInstrument();
    bool CanDeleteInstrument() const;
    bool ShowListPage();
    bool ShowChannelsPage();

protected:
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnNewInstrumentMenu() { AddNewInstrument(); }
    void OnDeleteInstrumentMenu() { DeleteCurrentInstrument(); }
    void OnShowListMenu() { ShowListPage(); }
    void OnShowChannelsMenu() { ShowChannelsPage(); }
    void OnClose() override { CloseEditor(); }
    void OnUpdateDelete(CCmdUI* pCmdUI);
    void OnUpdateSave(CCmdUI* pCmdUI);
    void OnUpdateSaveAsMethodSet(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    InstrumentEditorDoc* editorDocument() const;
    InstrumentEditorMainFrame* frame() const;
    // A stored method replaces the one edited.
    void loaded(const InstMeth& method);
    void built();
    void showRememberedToolbar();
    void hideToolbarRemembering();
    void selectEverywhere(int index);

    bool m_toolbarWanted = true;
};
