// The method editor's File commands that act across its panes: Save As, Save All, the close question,
// opening a method chosen elsewhere, and the method set a run is to use.
#include "InstrumentEditorDoc.h"

#include "CloseQuestion.h"
#include "EditorPrivileges.h"

#include "InstSplitView.h"
#include "PMEditView.h"
#include "ProcSplitView.h"
#include "WrapMethSetView.h"
#include "editor/InstrumentEditorView.h"

#include <base/data/ProjectContext.h>
#include <dialogs/MethodDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/MessageMap.h>
#include <resources/common_ids.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMeth.h>
#include <resources/Resources.h>
#include <resources/methodsets_ids.h>
#include <resources/procmeth_ids.h>

#include <algorithm>

// Takes ownership of the method and shows it in the current line, or as the set's default
// processing method when the set has no lines. With named false the set keeps the name it had, and
// only the marks, the document's current method and the pane change. A null pane, set or method
// leaves all of it untouched.
void InstrumentEditorDoc::putIntoCurrentLine(std::unique_ptr<ProcMeth> method, bool named)
{
    ProcSplitView* lines = ProcessingPane();
    if (lines == nullptr || m_methodSet == nullptr || method == nullptr)
        return;
    // -1 stands for the default processing method. With three lines the valid indexes are 0 to 2,
    // so a current item of 3 ends the call below before the vector is indexed.
    const int line = m_methodSet->lines.empty() ? -1 : lines->CurrentItem();
    if (line >= int(m_methodSet->lines.size()))
        return;
    CString& slot = line < 0 ? m_methodSet->defaultProcMethName : m_methodSet->lines[std::size_t(line)].procMethName;
    // A copy, because slot is a reference and may be overwritten before the former name is needed
    // for the marks.
    const CString previous = slot;
    // An untitled method is recorded as an empty name, so the placeholder title does not enter the
    // set as if it were a stored method.
    const CString name = IsUntitledName(method->GetName()) ? CString() : method->GetName();
    if (named && slot != name) {
        slot = name;
        m_methodSetModified = true;
    }
    // The new method is marked before the one it replaces is let go, unless the set still names that.
    if (previous != name)
        replaceMark(previous, name, Method::kProcessingMethod);
    m_kind = Method::kProcessingMethod;
    m_method = name;
    // Read before the move below, which leaves method null.
    m_procMethodKind = method->processingType;
    lines->SetLineMethod(std::move(method), -1);
    SetItemText(name.IsEmpty() ? Resources::string(IDS_UNTITLED_SAMPLE_SET_METHOD) : name);
}

bool InstrumentEditorDoc::OpenProcessingMethod()
{
    ProcSplitView* lines = ProcessingPane();
    PMEditView* view = lines != nullptr ? lines->View() : nullptr;
    if (view == nullptr || m_methodSet == nullptr)
        return false;
    std::unique_ptr<ProcMeth> method = view->OpenStoredMethod(CString());
    if (method == nullptr)
        return false;
    putIntoCurrentLine(std::move(method));
    return true;
}

// The result does not tell whether the method was opened: true comes back only when a processing
// method was asked for and the pane switch was refused. A completed opening returns false, and so
// does a failed one.
bool InstrumentEditorDoc::OpenMethod(int kind, const CString& name, int offer)
{
    // An unknown kind also maps to the method-set pane here, but the check below returns before
    // any switch is made.
    const int pane = kind == Method::kInstrumentMethod  ? kInstrumentPane
                     : kind == Method::kProcessingMethod ? kProcessingPane
                                                         : kMethodSetPane;
    if (kind != Method::kInstrumentMethod && kind != Method::kProcessingMethod && kind != Method::kMethodSet)
        return false;
    // A refused switch opens nothing: the pane being left keeps what the person was doing.
    if (SwitchPane(pane, 1) == nullptr)
        return kind == Method::kProcessingMethod;
    if (kind == Method::kMethodSet) {
        std::unique_ptr<Method> stored = Method::FetchPoly(name, kind);
        auto* set = dynamic_cast<MethSet*>(stored.get());
        if (set == nullptr)
            return false;
        // Ownership moves only after the cast has succeeded; on the failing path above, stored
        // still deletes what was fetched.
        stored.release();
        std::unique_ptr<MethSet> opened(set);
        // Runs while m_methodSet still holds the former set, which is replaced a few lines further
        // down.
        relockFor(*opened);
        std::unique_ptr<Method> instruments = Method::FetchPoly(opened->instMethName, Method::kInstrumentMethod);
        // An instrument method that cannot be fetched, or is of another type, leaves
        // m_instrumentMethod null; the set is opened all the same.
        m_instrumentMethod.reset(dynamic_cast<InstMeth*>(instruments.get()));
        if (m_instrumentMethod != nullptr)
            instruments.release();
        m_methodSet = std::move(opened);
        m_methodSetModified = false;
        m_procMethodKind = -1;
        if (ProcSplitView* lines = ProcessingPane())
            lines->ForgetMethodSet();
        fillPanes();
        m_kind = kind;
        m_method = name;
        SetItemText(name);
        return false;
    }
    const bool namedSet = m_methodSet != nullptr && !IsUntitledName(m_methodSet->GetName());
    // Asks whether the named set should take over the method being opened. With offer 0 or an
    // unnamed set the question is not shown and the answer is no.
    const auto makeTheSetsOwn = [&] {
        return offer != 0 && namedSet &&
               AfxMessageBox(Resources::format(IDS_MAKE_DEFAULT_PROC_METHOD, name), MB_YESNO | MB_ICONQUESTION) == IDYES;
    };
    if (kind == Method::kProcessingMethod) {
        // The answer is taken before the method is loaded but applied only afterwards, so a yes
        // changes nothing in the set if loading fails.
        const bool own = makeTheSetsOwn();
        ProcSplitView* lines = ProcessingPane();
        PMEditView* view = lines != nullptr ? lines->View() : nullptr;
        std::unique_ptr<ProcMeth> method = view != nullptr ? view->OpenStoredMethod(name) : nullptr;
        if (method == nullptr)
            return false;
        // False keeps the line's stored name. With lines A and B and C opened on the first, the
        // pane shows C while the set still lists A and B; a yes changes only the default
        // processing method to C.
        putIntoCurrentLine(std::move(method), false);
        if (own && m_methodSet->defaultProcMethName != name) {
            m_methodSet->defaultProcMethName = name;
            m_methodSetModified = true;
        }
        return false;
    }
    // An instrument method: the changes of the one shown are settled first.
    InstrumentEditorView* editor = InstrumentEditor();
    if (editor != nullptr && !editor->SaveModified())
        return false;
    const bool own = makeTheSetsOwn();
    std::unique_ptr<Method> stored = Method::FetchPoly(name, kind);
    auto* method = dynamic_cast<InstMeth*>(stored.get());
    if (method == nullptr)
        return false;
    stored.release();
    // m_method names an instrument method only while m_kind says so. After a processing method was
    // current, an empty name is passed, so that method's mark is not given up under the wrong
    // kind.
    replaceMark(m_kind == kind ? m_method : CString(), name, kind);
    m_instrumentMethod.reset(method);
    m_procMethodKind = -1;
    fillPanes();
    m_kind = kind;
    m_method = name;
    if (own && m_methodSet != nullptr && m_methodSet->instMethName != name) {
        m_methodSet->instMethName = name;
        m_methodSetModified = true;
    }
    SetItemText(name);
    return false;
}

// Requires a set; saveMethodSet tests for null first. An untitled instrument method stops the save
// outright, while untitled processing lines may be dropped if the person agrees.
bool InstrumentEditorDoc::checkMethodSetBeforeSave()
{
    if (m_methodSet->instMethName == Resources::string(IDS_UNTITLED_SAMPLE_SET_METHOD)) {
        AfxMessageBox(IDS_METHOD_SET_NEEDS_INSTRUMENT_METHOD, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    std::vector<MethSetLine>& lines = m_methodSet->lines;
    const auto unsaved = [this](const MethSetLine& line) {
        return line.procMethName == Resources::string(IDS_UNTITLED_SAMPLE_SET_METHOD);
    };
    if (std::none_of(lines.begin(), lines.end(), unsaved))
        return true;
    if (AfxMessageBox(IDS_METHOD_SET_UNTITLED_LINES, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return false;
    // The remaining lines keep their order: A, untitled, B becomes A, B.
    lines.erase(std::remove_if(lines.begin(), lines.end(), unsaved), lines.end());
    return true;
}

// Stores the set and makes it the document's current method. The check comes last in the condition
// because it can show messages and remove lines, which must not happen without a set or the
// privilege.
bool InstrumentEditorDoc::saveMethodSet(bool asNew)
{
    if (m_methodSet == nullptr || !hasPrivilege(kMethodSetPrivilege) || !checkMethodSetBeforeSave())
        return false;
    MethSet& set = *m_methodSet;
    const CString before = set.GetName();
    const bool untitled = IsUntitledName(before);
    // An unnamed set is offered its instrument method's name.
    if (untitled)
        set.SetName(set.instMethName);
    const MethodDlg dialog(IDS_METHOD_SET_DIALOG_TITLE);
    // An unnamed set has to go through Save As even for a plain Save. On failure the former name
    // is put back, which also undoes the name offered above.
    const bool stored = asNew || untitled ? dialog.SaveAs(set) : dialog.Save(set);
    if (!stored) {
        set.SetName(before);
        return false;
    }
    // Only a changed name needs a new lock; a plain Save under the same name skips this.
    if (set.GetName() != before)
        LockMethodSet(set);
    m_methodSetModified = false;
    m_kind = Method::kMethodSet;
    m_method = set.GetName();
    SetItemText(m_method);
    showSetInForm();
    return true;
}

bool InstrumentEditorDoc::SavePaneAs()
{
    if (!CanStorePane())
        return false;
    if (m_pane == kMethodSetPane)
        return saveMethodSet(true);
    if (m_pane == kInstrumentPane) {
        InstrumentEditorView* editor = InstrumentEditor();
        return editor != nullptr && editor->SaveMethodAs();
    }
    ProcSplitView* lines = ProcessingPane();
    PMEditView* view = lines->View();
    // An untitled method takes the path SaveAll uses for the lines, but with true as the last
    // argument where SaveAll passes false.
    if (IsUntitledName(view->Method()->GetName()))
        return lines->SaveLineMethods(*m_methodSet, m_methodSet->instMethName, false, true) == IDYES;
    const CString before = view->Method()->GetName();
    if (!view->SaveMethodAs())
        return false;
    // The line names the method under its new name; the set keeps the mark of the former one while
    // another line names it.
    const int line = m_methodSet->lines.empty() ? -1 : lines->CurrentItem();
    CString& slot = line < 0 ? m_methodSet->defaultProcMethName : m_methodSet->lines[std::size_t(line)].procMethName;
    const CString name = view->Method()->GetName();
    // Written before replaceMark, so this line no longer counts as naming the former method when
    // its mark is considered.
    slot = name;
    replaceMark(before, name, Method::kProcessingMethod);
    m_methodSetModified = true;
    lines->Discard();
    m_kind = Method::kProcessingMethod;
    m_method = name;
    SetItemText(name);
    return true;
}

// Combines the two panes' own state with the set's flag. A pane that does not exist counts as
// unchanged.
BOOL InstrumentEditorDoc::IsModified()
{
    const InstrumentEditorView* editor = InstrumentEditor();
    ProcSplitView* lines = ProcessingPane();
    return (editor != nullptr && editor->IsModified()) || (lines != nullptr && lines->IsModified()) ||
                   m_methodSetModified
               ? TRUE
               : FALSE;
}

// Stores the instrument method, then the processing methods, then the set that refers to them by
// name. A failure or cancel skips the later steps and returns false; a part without its privilege
// is passed over and does not affect the result.
bool InstrumentEditorDoc::SaveAll()
{
    if (m_methodSet == nullptr)
        return true;
    bool saved = true;
    InstrumentEditorView* editor = InstrumentEditor();
    // An untitled instrument method is stored even if nothing was edited, since the set needs a
    // real name to refer to.
    if (m_methodSet->HasRealInstMeth() && editor != nullptr && hasPrivilege(kInstrumentMethodPrivilege) &&
        (editor->IsModified() || IsUntitledName(m_methodSet->instMethName)))
        saved = editor->SaveMethod();
    ProcSplitView* lines = ProcessingPane();
    if (saved && lines != nullptr && lines->IsModified() && hasPrivilege(kProcessingMethodPrivilege))
        saved = lines->SaveLineMethods(*m_methodSet, m_methodSet->instMethName, false, false) == IDYES;
    // The flag is read only now because SaveLineMethods was handed the set and the step may have
    // changed it.
    if (saved && m_methodSetModified && hasPrivilege(kMethodSetPrivilege))
        saved = saveMethodSet(false);
    showSetInForm();
    return saved;
}

// Clears the panes first, then replaces the set and refills the panes from it.
void InstrumentEditorDoc::discardChanges()
{
    if (InstrumentEditorView* editor = InstrumentEditor())
        editor->ClearModified();
    if (ProcSplitView* lines = ProcessingPane())
        lines->Release();
    if (m_methodSet == nullptr)
        return;
    UnlockMethodSet(*m_methodSet);
    // A stored set comes back as stored; an unnamed one starts again empty.
    std::unique_ptr<Method> stored = IsUntitledName(m_methodSet->GetName())
                                         ? nullptr
                                         : Method::FetchPoly(m_methodSet->GetName(), Method::kMethodSet);
    if (auto* set = dynamic_cast<MethSet*>(stored.get())) {
        stored.release();
        m_methodSet.reset(set);
    } else {
        // Also reached when a named set can no longer be fetched, so m_methodSet is not left null.
        m_methodSet = std::make_unique<MethSet>();
    }
    m_methodSetModified = false;
    fillPanes();
}

// Runs on each path where SaveModified returns TRUE. The set object stays in memory; only its lock
// is released and a resync is noted.
void InstrumentEditorDoc::reset()
{
    if (m_methodSet != nullptr)
        UnlockMethodSet(*m_methodSet);
    m_resyncPending = true;
}

BEGIN_MESSAGE_MAP(InstrumentEditorDoc, MDocument)
ON_COMMAND(ID_APP_EXIT, &InstrumentEditorDoc::OnAppExit)
ON_COMMAND(ID_METHOD_SET_NEW_DERIVED_CHANNEL, &InstrumentEditorDoc::OnNewDerivedChannel)
ON_UPDATE_COMMAND_UI(ID_METHOD_SET_NEW_DERIVED_CHANNEL, &InstrumentEditorDoc::OnUpdateNewDerivedChannel)
ON_COMMAND(ID_METHOD_SET_NEW_GPC_CHANNEL_SET, &InstrumentEditorDoc::OnNewGpcChannelSet)
ON_UPDATE_COMMAND_UI(ID_METHOD_SET_NEW_GPC_CHANNEL_SET, &InstrumentEditorDoc::OnUpdateNewGpcChannelSet)
END_MESSAGE_MAP()

void InstrumentEditorDoc::OnNewDerivedChannel()
{
    // The form can exist while another pane is shown, so the pane is tested as well.
    if (auto* form = dynamic_cast<WrapMethSetView*>(PaneView(kMethodSetPane)); form != nullptr && m_pane == kMethodSetPane)
        form->OnCreateDerivedChannel();
}

void InstrumentEditorDoc::OnUpdateNewDerivedChannel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pane == kMethodSetPane && m_methodSet != nullptr);
}

void InstrumentEditorDoc::OnNewGpcChannelSet()
{
    if (auto* form = dynamic_cast<WrapMethSetView*>(PaneView(kMethodSetPane)); form != nullptr && m_pane == kMethodSetPane)
        form->OnCreateGPCChannel();
}

void InstrumentEditorDoc::OnUpdateNewGpcChannelSet(CCmdUI* pCmdUI)
{
    auto* form = dynamic_cast<WrapMethSetView*>(PaneView(kMethodSetPane));
    // The order matters: the form is asked only after it is known to exist.
    pCmdUI->Enable(m_pane == kMethodSetPane && form != nullptr && form->OnUpdateNewGpc());
}

// Cancel returns before the lock is released and before the close is posted, so the editor stays
// as it was.
void InstrumentEditorDoc::OnAppExit()
{
    if (IsModified()) {
        switch (AfxMessageBox(IDS_CLOSE_SAVE_ALL, MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDCANCEL:
            return;
        case IDYES:
            // What could not be stored is asked about again when the program closes.
            SaveAll();
            break;
        default:
            discardChanges();
            break;
        }
    }
    if (m_methodSet != nullptr && !IsUntitledName(m_methodSet->GetName()))
        UnlockMethodSet(*m_methodSet);
    // Posted: the program closes once this command has returned.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_CLOSE);
}

BOOL InstrumentEditorDoc::SaveModified()
{
    // Asked whenever something changed, also when the editor closes for a run: a run must not silently
    // leave changes behind.
    if (!IsModified()) {
        reset();
        return TRUE;
    }
    // The current pane is switched to itself; a refusal keeps the editor open. A negative m_pane
    // skips this step.
    if (m_pane >= 0 && SwitchPane(m_pane, 0) == nullptr)
        return FALSE;
    // Asked a second time because the switch may have changed what is modified.
    if (!IsModified()) {
        reset();
        return TRUE;
    }
    const InstrumentEditorView* editor = InstrumentEditor();
    ProcSplitView* lines = ProcessingPane();
    const bool instrument = editor != nullptr && editor->IsModified();
    const bool processing = lines != nullptr && lines->IsModified();
    const bool set = m_methodSetModified;
    const kw::res::StringId question = CloseQuestion(
        {instrument, processing, set}, {hasPrivilege(kInstrumentMethodPrivilege),
                                        hasPrivilege(kProcessingMethodPrivilege), hasPrivilege(kMethodSetPrivilege)});
    // Starts as IDNO so that the notice about changes that cannot be stored, which offers only OK,
    // leads on to discardChanges.
    int answer = IDNO;
    if (question == IDS_CLOSE_CHANGES_NOT_STORABLE)
        AfxMessageBox(question, MB_OK | MB_ICONINFORMATION);
    else
        answer = AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
    // A yes whose SaveAll failed counts like a cancel: nothing is discarded, reset does not run
    // and the editor stays open.
    if (answer == IDCANCEL || (answer == IDYES && !SaveAll()))
        return FALSE;
    if (answer == IDNO)
        discardChanges();
    reset();
    return TRUE;
}

// Returns the set name a run should use, empty if there is none. Take stored set A with changes
// the person declines to save: the result is A if the method-set pane was already shown, and empty
// if this call had to switch to it.
CString InstrumentEditorDoc::GetMethodSetNameForRun()
{
    // Must be read before SwitchPane, which changes the pane shown.
    const bool wasShown = m_pane == kMethodSetPane;
    if (SwitchPane(kMethodSetPane, 1) == nullptr || m_methodSet == nullptr)
        return CString();
    const CString stored = IsUntitledName(m_methodSet->GetName()) ? CString() : m_methodSet->GetName();
    const CString provisional = wasShown ? stored : CString();
    // A real instrument method that is still untitled ends the call without offering to save the
    // set.
    if (IsUntitledName(m_methodSet->instMethName) && m_methodSet->HasRealInstMeth())
        return provisional;
    if (!m_methodSetModified)
        return stored;
    // Without the privilege the question is not shown and the result is the same as for No.
    if (!hasPrivilege(kMethodSetPrivilege) ||
        AfxMessageBox(Resources::format(IDS_SAVE_METHOD_SET_FOR_RUN, m_methodSet->GetName()),
                      MB_YESNO | MB_ICONQUESTION) == IDNO)
        return provisional;
    return saveMethodSet(false) ? m_methodSet->GetName() : provisional;
}
