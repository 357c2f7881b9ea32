// The method editor document: the method sets, instrument methods and processing methods the user edits
// in the method editor window. Its update hints are in InstrumentEditorHints.h.
#pragma once

#include "MethodSetMarks.h"
#include "editor/InstrumentEditorHost.h"

#include <cstdint>
#include <framework/ui/windows/CWnd.h>
#include <memory>
#include <model/data/Method.h>
#include <model/ui/MDocument.h>

class CCmdUI;
class CView;
class ChromSysConfig;
class InstMeth;
class InstSplitView;
class InstrumentEditorAutomation;
class InstrumentEditorView;
class MethSet;
class ProcMeth;
class ProcSplitView;

class InstrumentEditorDoc : public MDocument, public InstrumentEditorHost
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

    // The panes' control ids while hidden; the pane shown bears the frame's pane id.
    static constexpr UINT kProcessingPaneId = 59650;
    static constexpr UINT kInstrumentPaneId = 59651;

    InstrumentEditorDoc();
    ~InstrumentEditorDoc() override;

    // Makes the processing and instrument panes, hidden, beside the method-set view, and offers the
    // editor to the user's other programs under RunningObjectName.
    BOOL OnNewDocument() override;
    static CString RunningObjectName() { return "Kestrawn:InstrumentEditor"; }

    // Closing the editor releases the edit marks it holds.
    void OnCloseDocument() override;

    // Makes `pane` the one shown (-1: the method-set pane); the view shown before, null when the person
    // kept the pane being left. With `samePane`, asking for the pane shown only refreshes it. The first
    // switch after the window opened asks nothing and takes the edit marks of the method set; later ones
    // leave a pane only when its questions agree.
    CView* SwitchPane(int pane, int samePane);
    // The view of a pane; null before the panes were made.
    CView* PaneView(int pane) const;
    // Starts a new, unnamed method of the shown pane's kind; a new method set names the instrument method
    // shown. In the processing pane the new method goes into the current line, of the type the channel
    // chooser set without a dialog, once.
    bool NewMethod();
    // Whether the pane shown makes, opens and stores its methods here.
    bool PaneEditsMethods() const { return m_pane >= 0; }
    // The kind of method the pane shown edits.
    int PaneKind() const;
    // Whether the user may store the method of the pane shown, and there is one.
    bool CanStorePane() const;
    // Stores the method of the pane shown, asking for a name when it has none; false when it was not
    // stored (said). SavePaneAs always asks for a name; a Save As that fails or is cancelled leaves the
    // method its name.
    bool SavePane();
    bool SavePaneAs();
    // Stores every changed method the user may store: the instrument method, the lines' processing
    // methods, then the method set. False when one of them was not stored.
    bool SaveAll();
    // Whether anything shown here was changed and not stored.
    BOOL IsModified() override;
    // The close question: asked whenever something was changed. False keeps the editor as it is.
    BOOL SaveModified() override;
    // Shows the stored method of `kind` (1 instrument method, 2 processing method, 4 method set) in its
    // pane and makes it the current item; with `offer`, a method opened into a named set may become the
    // set's own. True only when the processing pane could not be shown.
    bool OpenMethod(int kind, const CString& name, int offer);
    // The processing pane's Open: a stored method chosen by the person goes into the current line.
    bool OpenProcessingMethod();

    // Brings the editor to its method-set pane and names the method set shown there for a run, after
    // offering to store its changes; empty when none is. Virtual so that the acquisition bars reach it
    // without linking the editor.
    virtual CString GetMethodSetNameForRun();

    // The processing type of the next new processing method, and whether the channel chooser set it (the
    // next new method is then made without asking, once).
    int ChooserProcessingType() const { return m_chooserProcessingType; }
    void SetChooserProcessingType(int type);
    // The method set the panes edit; null before one is shown.
    MethSet* EditedMethodSet() { return m_methodSet.get(); }
    // The method-set form's changes not yet stored.
    bool IsMethodSetModified() const { return m_methodSetModified; }
    void SetMethodSetModified(bool modified = true) { m_methodSetModified = modified; }
    // The processing pane; null before the panes were made.
    ProcSplitView* ProcessingPane() const;

    // The status panes' texts of the method set and of the method shown, with their label when
    // `withLabel`; empty when none is shown.
    CString GetMethodSetPaneText(int withLabel) const;
    CString GetMethodPaneText(int withLabel) const;
    // The processing type of the processing method shown, or -1 when none is shown.
    int GetProcMethodKind() const { return m_kind == Method::kProcessingMethod ? m_procMethodKind : -1; }

    // The processing type proposed for a new processing method, from the instrument method shown.
    int GetDefaultProcessingType() const;

    // Edit marks. LockMethodSet takes the user's marks of the methods `set` names; a method another user
    // holds stays read-only here, and a message names who holds it. False when some method is held so.
    bool LockMethodSet(const MethSet& set);
    void UnlockMethodSet(const MethSet& set);
    // A slot of the set shown (its instrument method, default or a line's processing method) is about
    // to name `next` instead of `previous`: `next` is marked, `previous` let go unless another slot
    // still names it.
    void ReplaceSetMark(const CString& previous, const CString& next, int kind);
    // Who holds the mark of a method shown here when it is not the user: the method is then read-only.
    CString ReadOnlyHolder(const CString& name, int kind) const { return m_marks.HolderOf(name, kind); }
    // The name unnamed methods show; they are never marked.
    bool IsUntitledName(const CString& name) const { return m_marks.IsUntitledName(name); }

    // Whether the method set shown was stored without an instrument method: it has no instrument pane.
    bool ShowsSetWithoutInstrumentMethod() const;
    // The pane shown; -1 before the first switch.
    int CurrentPane() const { return m_pane; }
    // Other programs drive the editor through this.
    InstrumentEditorAutomation& Automation() { return *m_automation; }
    // The chromatographic system new instrument methods are built for; null when none was chosen.
    const ChromSysConfig* SystemConfiguration() const { return m_systemConfiguration.get(); }
    void SetSystemConfiguration(std::unique_ptr<ChromSysConfig> configuration);
    // The instrument pane's editor; null before the panes were made.
    InstrumentEditorView* InstrumentEditor() const;

    // The instrument editor's host: the system chosen here, else the one the run-samples window is
    // connected to.
    const ChromSysConfig* EditorSystemConfiguration() const override;
    bool MayStoreInstrumentMethods() const override;
    // The stored method is the one edited now, under the user's mark; the run-samples window hears of it.
    void InstrumentMethodStored(const InstMeth& method, bool asNew) override;
    void InstrumentsChanged(const InstMeth& method) override;
    int CurrentKind() const { return m_kind; }
    // What the panes show; null when none is.
    const InstMeth* InstrumentMethod() const { return m_instrumentMethod.get(); }
    const MethSet* MethodSet() const { return m_methodSet.get(); }
    // Set while the frame is destroyed: the panes then skip their layout.
    void SetClosing() { m_closing = true; }
    bool IsClosing() const { return m_closing; }
    const CString& CurrentMethod() const { return m_method; }
    // The instrument method the set shown names, as the editor holds it; null when it holds another or
    // the set names none.
    const InstMeth* MethodSetInstrumentMethod() const;

protected:
    // Exit from the editor's menu: the editor's changes are settled with one question, then the whole
    // program closes (and asks about the other windows' changes).
    void OnAppExit();
    // The method-set form's channel commands, while it is shown.
    void OnNewDerivedChannel();
    void OnUpdateNewDerivedChannel(CCmdUI* pCmdUI);
    void OnNewGpcChannelSet();
    void OnUpdateNewGpcChannelSet(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CString userName() const;
    // The checks and questions of the pane being left; false keeps the person there.
    bool leavePane(int pane);
    bool leaveMethodSetPane();
    // The panes show the method set and the instrument method held now.
    void fillPanes();
    void showSetInForm();
    // Moves the edit mark of a single method shown from `previous` to `next`.
    void replaceMark(const CString& previous, const CString& next, int kind);
    bool leaveProcessingPane();
    // On entering the processing pane: a set without lines whose instrument method acquires channels
    // gets lines for the channels the person chooses. False when the person cancelled.
    bool chooseChannels();
    bool hasPrivilege(int privilege) const;
    // The set may be stored: its instrument method is named, and lines naming unsaved processing
    // methods go (after asking).
    bool checkMethodSetBeforeSave();
    // Stores the method set, under a new name with `asNew` or when it has none (its instrument method's
    // name offered); false when it was not stored, and it keeps its name.
    bool saveMethodSet(bool asNew);
    // The current line's processing method was replaced by `method`, which takes its mark. With `named` the
    // line (or the set's default) names it, a change of the set; a method opened by name from elsewhere is
    // only shown there until the person makes it the set's.
    void putIntoCurrentLine(std::unique_ptr<ProcMeth> method, bool named = true);
    // The editor lets its changes go after the close question's No.
    void discardChanges();
    // After the close question: the next switch only takes the marks again.
    void reset();
    // The marks move from the set shown to `next`; methods other users hold are named.
    void relockFor(const MethSet& next);

    int m_pane = -1;
    // Set by the first switch: the next leave check takes the method set's marks instead of asking.
    bool m_resyncPending = false;
    int m_kind = 0;
    CString m_method;
    int m_procMethodKind = -1;
    MethodSetMarks m_marks;
    // What the panes show: the method set and the instrument method (none until one is opened).
    std::unique_ptr<MethSet> m_methodSet;
    std::unique_ptr<InstMeth> m_instrumentMethod;
    std::unique_ptr<ChromSysConfig> m_systemConfiguration;
    std::unique_ptr<InstrumentEditorAutomation> m_automation;
    CWnd::Guard m_processingPane;
    CWnd::Guard m_instrumentPane;
    bool m_closing = false;
    bool m_methodSetModified = false;
    int m_chooserProcessingType = 1;
    bool m_chooserSet = false;
    std::uint32_t m_rotCookie = 0;
};
