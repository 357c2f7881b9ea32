// The method editor document: the method sets, instrument methods and processing methods the user edits
// in the method editor window. Its update hints are in InstrumentEditorHints.h.
#pragma once

#include <model/data/Method.h>
#include <model/ui/MDocument.h>

class CView;

class InstrumentEditorDoc : public MDocument
{
    DECLARE_DYNCREATE(InstrumentEditorDoc)
public:
    // The panes of the editor window.
    enum Pane
    {
        kMethodSetPane = 0,
        kProcessingPane = 2,
        kInstrumentPane = 3,
    };

    InstrumentEditorDoc();
    ~InstrumentEditorDoc() override;

    // Makes `pane` the one shown; the view shown before, null when the person kept the pane being left.
    CView* SwitchPane(int pane, int ask);
    // Starts a new, unnamed method of the shown pane's kind.
    bool NewMethod();
    // Shows the stored method of `kind` (1 instrument method, 2 processing method, 4 method set) in its
    // pane and makes it the current item. True only when the processing pane could not be shown.
    bool OpenMethod(int kind, const CString& name, int ask);

    // Brings the editor to its method-set pane and names the method set shown there for a run; empty
    // when none is. Virtual so that the acquisition bars reach it without linking the editor.
    virtual CString GetMethodSetNameForRun();

    // The status panes' texts of the method set and of the method shown, with their label when
    // `withLabel`; empty when none is shown.
    CString GetMethodSetPaneText(int withLabel) const;
    CString GetMethodPaneText(int withLabel) const;
    // The processing type of the processing method shown, or -1 when none is shown.
    int GetProcMethodKind() const { return m_kind == Method::kProcessingMethod ? m_procMethodKind : -1; }

    int CurrentPane() const { return m_pane; }
    int CurrentKind() const { return m_kind; }
    const CString& CurrentMethod() const { return m_method; }

private:
    int m_pane = kMethodSetPane;
    int m_kind = 0;
    CString m_method;
    int m_procMethodKind = -1;
};
