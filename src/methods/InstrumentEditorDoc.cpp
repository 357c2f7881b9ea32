/*
 * Runs the method editor window: it creates and swaps the three panes, decides whether a pane may
 * be left, and stores or starts the method a pane edits. SwitchPane is the hub. It puts the leave
 * questions of the current pane, takes the edit marks of the set on the first switch, then
 * exchanges the views and refills the target. The panes share the method set and instrument method
 * held here, while m_kind and m_method name the current item and feed the status texts. Edit marks
 * follow every change of name, so the old name has to be known until its mark has been moved.
 */
#include "InstrumentEditorDoc.h"

#include "DefaultProcessingType.h"
#include "EditorPrivileges.h"
#include "InstSplitView.h"
#include "InstrumentEditorAutomation.h"
#include "MethodListView.h"
#include "PMEditView.h"
#include "ProcChannelDialog.h"
#include "ProcSplitView.h"
#include "WrapMethSetView.h"
#include "editor/InstrumentEditorView.h"

#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <dialogs/CMseditView.h>
#include <dialogs/MethodDlg.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/Method.h>
#include <model/data/ProcMeth.h>
#include <model/data/acquisition/InstConfig.h>
#include <model/ui/ShellApp.h>

#include <algorithm>
#include <run/CDrummelinDoc.h>
#include <run/RunSamplesHints.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/methods_ids.h>
#include <resources/procmeth_ids.h>

// The framework creates the document through its runtime class, which is why a constructor without
// arguments has to exist.
IMPLEMENT_DYNCREATE(InstrumentEditorDoc, MDocument)

namespace {


int instrumentEditorPaneOf(int kind)
{
    switch (kind) {
    case Method::kInstrumentMethod:
        return InstrumentEditorDoc::kInstrumentPane;
    case Method::kProcessingMethod:
        return InstrumentEditorDoc::kProcessingPane;
    default:
        return InstrumentEditorDoc::kMethodSetPane;
    }
}

// Any pane other than these two, including the -1 before the first switch, counts as the
// method-set pane.
int instrumentEditorKindOf(int pane)
{
    switch (pane) {
    case InstrumentEditorDoc::kInstrumentPane:
        return Method::kInstrumentMethod;
    case InstrumentEditorDoc::kProcessingPane:
        return Method::kProcessingMethod;
    default:
        return Method::kMethodSet;
    }
}

// A stored method of a kind, or null when there is none of that name.
template <typename T> std::unique_ptr<T> fetchAs(const CString& name, int kind)
{
    std::unique_ptr<Method> stored = Method::FetchPoly(name, kind);
    if (dynamic_cast<T*>(stored.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(stored.release()));
}

// Tells the user which methods another user edits, when there are any.
void reportHeldMethods(const CString& held)
{
    if (!held.IsEmpty())
        AfxMessageBox(Resources::format(IDS_METHODS_HELD_BY_OTHERS, held), MB_OK | MB_ICONINFORMATION);
}

} // namespace

// The untitled name given to m_marks is the one IsUntitledName compares with. The automation
// object just stores the reference to this document, so passing it before construction has
// finished touches no member.
InstrumentEditorDoc::InstrumentEditorDoc()
    : m_marks(Resources::string(IDS_UNTITLED_SAMPLE_SET_METHOD)),
      m_automation(std::make_unique<InstrumentEditorAutomation>(*this))
{
}

InstrumentEditorDoc::~InstrumentEditorDoc()
{
    // Covers a document destroyed without OnCloseDocument. It belongs in the body, because
    // m_automation, which the registration refers to, is destroyed after it.
    automation::RunningObjectTable::Revoke(m_rotCookie);
}

void InstrumentEditorDoc::OnCloseDocument()
{
    // The registration goes first, so that other programs no longer reach the editor while its
    // marks are being released.
    automation::RunningObjectTable::Revoke(m_rotCookie);
    // The marks of the set go before that of the single method. If the set names that method too,
    // replaceMark passes no previous name, since its mark was already let go here.
    if (m_methodSet != nullptr)
        UnlockMethodSet(*m_methodSet);
    if (m_kind == Method::kInstrumentMethod || m_kind == Method::kProcessingMethod)
        replaceMark(m_method, CString(), m_kind);
    // The framework's close may delete this document, so no member may be used after this call.
    MDocument::OnCloseDocument();
}

void InstrumentEditorDoc::SetSystemConfiguration(std::unique_ptr<ChromSysConfig> configuration)
{
    // Destroys the configuration held before, so pointers obtained from SystemConfiguration end
    // here. Passing null brings back the fallback to the run-samples window in
    // EditorSystemConfiguration.
    m_systemConfiguration = std::move(configuration);
}

BOOL InstrumentEditorDoc::OnNewDocument()
{
    if (!MDocument::OnNewDocument())
        return FALSE;
    // No pane counts as shown yet, which is how SwitchPane recognises the first switch.
    m_pane = -1;
    // Until a set is opened the panes edit a new, empty one.
    m_methodSet = std::make_unique<MethSet>();
    // The first view of the document is taken to be the method-set view, and its parent becomes
    // the parent of the other panes. Without them the document still opens, but has no other panes
    // and is not registered for other programs.
    POSITION position = GetFirstViewPosition();
    CView* methodSetView = position != nullptr ? GetNextView(position) : nullptr;
    CWnd* frame = methodSetView != nullptr ? methodSetView->GetParent() : nullptr;
    if (frame == nullptr)
        return TRUE;
    // The context ties the new panes to this document. As views they are added behind the existing
    // one, so the first view stays the method-set view that PaneView relies on.
    CCreateContext context;
    context.m_pCurrentDoc = this;
    // The processing and instrument panes wait hidden beside the method-set view, which bears the
    // frame's pane id; a switch exchanges the ids.
    auto makePane = [&](CView* pane, UINT id) {
        // Taken before Create, because a view whose creation fails late may already have deleted
        // itself. The guard is then empty, and the test below checks it before reading the pane's
        // window handle.
        const CWnd::Guard guard(pane);
        if (!pane->Create(nullptr, nullptr, WS_CHILD | WS_BORDER, CRect(0, 0, 0, 0), frame, id, &context) &&
            guard && pane->m_hWnd == nullptr) {
            delete pane; // never became a window, so nothing else deletes it
            return CWnd::Guard();
        }
        return guard;
    };
    m_processingPane = makePane(new ProcSplitView, kProcessingPaneId);
    m_instrumentPane = makePane(new InstSplitView, kInstrumentPaneId);
    // Only the user's own programs reach it: the name lives on the user's session bus and every call is
    // checked against the caller's user.
    if (const ProjectContext* session = GetContext()) {
        // Without a shared connection the editor is registered with an empty server name. Without
        // a session it is not registered at all, and m_rotCookie keeps its initial 0.
        const SqlConnection* shared = session->Shared();
        automation::RunningObjectTable::Register(
            RunningObjectName(), shared != nullptr ? CString(shared->GetServer()) : CString(),
            session->ProjectName(), session->UserName(), *m_automation, m_rotCookie);
    }
    return TRUE;
}

// The default case also serves -1, so before the first switch the method-set view is the visible
// one. The other two give null until OnNewDocument has made their panes.
CView* InstrumentEditorDoc::PaneView(int pane) const
{
    switch (pane) {
    case kProcessingPane:
        return static_cast<CView*>(m_processingPane.get());
    case kInstrumentPane:
        return static_cast<CView*>(m_instrumentPane.get());
    default: {
        POSITION position = GetFirstViewPosition();
        return position != nullptr ? GetNextView(position) : nullptr;
    }
    }
}

// A null result has two meanings. Either the pane being left refused and nothing has changed, or
// the channel chooser was cancelled after the processing pane was already shown. CurrentPane tells
// them apart.
CView* InstrumentEditorDoc::SwitchPane(int pane, int samePane)
{
    if (pane < 0)
        pane = kMethodSetPane;
    // Looked up before m_pane changes, since it is the view to hide and also the result.
    CView* visible = PaneView(m_pane);
    // With samePane zero, asking for the pane already shown still runs its leave questions and
    // refills it.
    if (pane == m_pane && samePane != 0)
        return visible;
    const bool firstSwitch = m_pane < 0;
    if (firstSwitch) {
        // Setting the flag here both skips leavePane and makes the block below take the marks.
        m_resyncPending = true;
        SetItemText(m_methodSet != nullptr ? m_methodSet->GetName() : CString());
    } else if (!m_resyncPending && !leavePane(m_pane)) {
        // Returns before m_pane, the control ids or the visibility are touched, so the pane being
        // left stays fully in place.
        return nullptr;
    }
    // The first switch asks nothing: it marks the methods of the set shown.
    if (m_resyncPending) {
        // Cleared before locking, because LockMethodSet may show a message box, and a switch
        // arriving meanwhile would otherwise lock the set again.
        m_resyncPending = false;
        if (m_methodSet != nullptr)
            LockMethodSet(*m_methodSet);
    }
    // Set only after the leave questions, since leaveMethodSetPane and SavePane decide by m_pane
    // which method they store.
    m_pane = pane;
    // Storing line methods may have renamed what the lines name.
    if (pane == kMethodSetPane)
        showSetInForm();
    CView* target = PaneView(pane);
    if (target != nullptr && visible != nullptr && target != visible) {
        // The exchange must precede RecalcLayout, which lays out the child bearing the frame's
        // pane id. Hidden ids wander: going from the method set to processing gives the method-set
        // view 59650, and going on to the instrument pane gives the processing pane 59651. Find a
        // pane through PaneView, not by its id.
        const int hiddenId = target->GetDlgCtrlID();
        target->SetDlgCtrlID(visible->GetDlgCtrlID());
        visible->SetDlgCtrlID(hiddenId);
        target->ShowWindow(SW_SHOW);
        visible->ShowWindow(SW_HIDE);
        if (CFrameWnd* frame = target->GetParentFrame()) {
            frame->SetActiveView(target);
            frame->RecalcLayout();
        }
        target->Invalidate();
    }
    bool chosen = true;
    if (pane == kProcessingPane) {
        // A type chosen on an earlier visit must not decide the next new method; the chooser may
        // set one again below.
        m_chooserSet = false;
        // A set without lines first gets them for the channels the person chooses; Cancel leaves the
        // person in the processing pane with the set's default method.
        if (!firstSwitch)
            chosen = chooseChannels();
        // The lines may have changed in the method-set form: the processing pane follows them, keeping
        // the methods and marks of the lines that stay.
        if (ProcSplitView* lines = ProcessingPane())
            lines->FillFromLines(m_methodSet.get());
    }
    // Done last, so that the title is built from the pane now shown.
    if (CFrameWnd* frame = GetFirstFrame())
        frame->OnUpdateFrameTitle(TRUE);
    return chosen ? visible : nullptr;
}

// Looks first at the method last opened or stored here, then at the one in the instrument editor.
// The pointer belongs to whichever holds it, so it must not be kept across a load or a new method.
const InstMeth* InstrumentEditorDoc::MethodSetInstrumentMethod() const
{
    if (m_methodSet == nullptr || IsUntitledName(m_methodSet->instMethName))
        return nullptr;
    if (m_instrumentMethod != nullptr && m_instrumentMethod->GetName() == m_methodSet->instMethName)
        return m_instrumentMethod.get();
    const InstrumentEditorView* editor = InstrumentEditor();
    return editor != nullptr && editor->Method().GetName() == m_methodSet->instMethName ? &editor->Method()
                                                                                         : nullptr;
}

// True also means that there was nothing to ask: no matching instrument method, lines or a default
// processing method already present, or no channels listed.
bool InstrumentEditorDoc::chooseChannels()
{
    const InstMeth* method = MethodSetInstrumentMethod();
    // The set needs no null test of its own, because MethodSetInstrumentMethod gives null when
    // there is no set.
    if (method == nullptr || !m_methodSet->lines.empty() || !IsUntitledName(m_methodSet->defaultProcMethName) ||
        method->GetChannels(1).empty())
        return true;
    auto* form = dynamic_cast<WrapMethSetView*>(PaneView(kMethodSetPane));
    ProcChannelDialog chooser(ProcessingPane(), m_methodSet.get(), form);
    chooser.SetInstrumentMethod(method);
    const bool chosen = chooser.DoModal() == IDOK;
    // Asked whatever button closed the dialog, so changes made before a Cancel still mark the set
    // as modified.
    if (chooser.Changed())
        m_methodSetModified = true;
    return chosen;
}

// For the instrument pane the order is: check the entries, settle lines of dropped channels, then
// offer to save. An early refusal thus keeps the person in the pane before anything is stored.
bool InstrumentEditorDoc::leavePane(int pane)
{
    if (pane == kInstrumentPane) {
        InstrumentEditorView* editor = InstrumentEditor();
        if (editor == nullptr)
            return true;
        if (!editor->ValidateCurrent())
            return false;
        // Channels the set's instrument method no longer acquires: their lines go, or the person stays. A
        // method that lists no channels says nothing about them, and another method than the set's is
        // only looked at.
        auto* form = dynamic_cast<WrapMethSetView*>(PaneView(kMethodSetPane));
        const std::vector<CString> channels = editor->Method().GetChannels(1);
        // Compared by name, so a method loaded from elsewhere, or one stored under a new name the
        // set does not use, never costs the set its lines.
        const bool setsMethod = m_methodSet != nullptr && editor->Method().GetName() == m_methodSet->instMethName;
        if (form != nullptr && setsMethod && !channels.empty() && form->CheckDanglingChannels(channels) != IDOK)
            return false;
        return editor->SaveModified();
    }
    if (pane == kProcessingPane)
        return leaveProcessingPane();
    return pane != kMethodSetPane || leaveMethodSetPane();
}

bool InstrumentEditorDoc::leaveProcessingPane()
{
    ProcSplitView* lines = ProcessingPane();
    PMEditView* view = lines != nullptr ? lines->View() : nullptr;
    // Takes the typed values into the method before anything is stored, and applies even to a user
    // who may not store processing methods.
    if (view != nullptr && !view->TakeFields())
        return false;
    // Without the privilege the pane can be left, but nothing is offered for storing.
    if (lines == nullptr || m_methodSet == nullptr || !hasPrivilege(kProcessingMethodPrivilege))
        return true;
    // Unnamed methods are offered for storing under the instrument method's name and their channel;
    // changed named ones keep their marks for the close question.
    return lines->SaveLineMethods(*m_methodSet, m_methodSet->instMethName, true, false) != IDCANCEL;
}

ProcSplitView* InstrumentEditorDoc::ProcessingPane() const
{
    return static_cast<ProcSplitView*>(m_processingPane.get());
}

bool InstrumentEditorDoc::hasPrivilege(int privilege) const
{
    const ProjectContext* context = GetContext();
    return context != nullptr && context->UserHasPrivilege(privilege);
}

void InstrumentEditorDoc::SetChooserProcessingType(int type)
{
    // Holds for one new method: NewMethod clears m_chooserSet once a method was made, and entering
    // the processing pane clears it too.
    m_chooserProcessingType = type;
    m_chooserSet = true;
}

// Null as well when the right side of the pane currently holds some other view, so callers test
// the result each time.
InstrumentEditorView* InstrumentEditorDoc::InstrumentEditor() const
{
    const auto* pane = static_cast<const InstSplitView*>(m_instrumentPane.get());
    return pane != nullptr ? dynamic_cast<InstrumentEditorView*>(pane->RightPane()) : nullptr;
}

// A system chosen for this editor wins over that of the run-samples window. The pointer stays
// owned by whichever document supplied it, and is null when neither has one.
const ChromSysConfig* InstrumentEditorDoc::EditorSystemConfiguration() const
{
    if (m_systemConfiguration != nullptr)
        return m_systemConfiguration.get();
    const ShellApp* app = ShellApp::Get();
    const CDrummelinDoc* runSamples = app != nullptr ? app->GetSampleRunDocument() : nullptr;
    return runSamples != nullptr ? runSamples->config.get() : nullptr;
}

bool InstrumentEditorDoc::MayStoreInstrumentMethods() const
{
    const ProjectContext* context = GetContext();
    return context != nullptr && context->UserHasPrivilege(kInstrumentMethodPrivilege);
}

// Storing "A" as "B" moves the mark from "A" to "B", and "A" keeps its mark only if the set shown
// names it. Storing "A" again under its own name leaves the marks alone.
void InstrumentEditorDoc::InstrumentMethodStored(const InstMeth& method, bool asNew)
{
    // Read before m_kind and m_method are overwritten below. If the current item was no instrument
    // method the name is empty, as there is no instrument mark to move.
    const CString before = m_kind == Method::kInstrumentMethod ? m_method : CString();
    if (m_instrumentMethod == nullptr)
        m_instrumentMethod = std::make_unique<InstMeth>();
    *m_instrumentMethod = method;
    if (method.GetName() != before)
        replaceMark(before, method.GetName(), Method::kInstrumentMethod);
    m_kind = Method::kInstrumentMethod;
    m_method = method.GetName();
    if (CFrameWnd* frame = GetFirstFrame())
        frame->OnUpdateFrameTitle(TRUE);
    const ShellApp* app = ShellApp::Get();
    if (CDrummelinDoc* runSamples = app != nullptr ? app->GetSampleRunDocument() : nullptr) {
        // The hint points at this document's copy, not at the caller's method, so the copy above
        // has to be up to date first.
        CHintPayload<InstMethDB*> stored(m_instrumentMethod.get());
        runSamples->NotifyViews(nullptr, asNew ? runhint::kInstrumentMethodStoredAs : runhint::kInstrumentMethodStored,
                                &stored);
    }
}

// Refreshes just the instrument list. The copy in m_instrumentMethod stays as it was until
// InstrumentMethodStored brings the stored method.
void InstrumentEditorDoc::InstrumentsChanged(const InstMeth& method)
{
    if (auto* instruments = static_cast<InstSplitView*>(m_instrumentPane.get()))
        instruments->FillFromMethod(&method);
}

// Relies on m_pane still being the method-set pane, because both CanStorePane and SavePane go by
// it. CanStorePane also ensures that there is a set before its name is read. Changes of a set that
// already has a name raise no question here.
bool InstrumentEditorDoc::leaveMethodSetPane()
{
    // Only a set the user may store is offered for saving, and only one that names an instrument method
    // but has no name of its own yet.
    if (!CanStorePane() || !IsUntitledName(m_methodSet->GetName()) || m_methodSet->instMethName.IsEmpty())
        return true;
    const CString kind = Resources::string(IDS_METHOD_SET_DIALOG_TITLE);
    switch (AfxMessageBox(Resources::format(IDS_SAVE_UNTITLED, kind), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL:
        return false;
    case IDYES:
        // Staying unnamed (a cancelled or failed Save As) keeps the person in the pane.
        return SavePane() && !IsUntitledName(m_methodSet->GetName());
    default:
        return true;
    }
}

int InstrumentEditorDoc::PaneKind() const
{
    return instrumentEditorKindOf(m_pane);
}

// SavePane relies on these tests: a true result for the processing pane means that its view and
// method exist, and for the instrument pane that there is an editor or a held method. Before the
// first switch the result is false.
bool InstrumentEditorDoc::CanStorePane() const
{
    const ProjectContext* context = GetContext();
    if (context == nullptr)
        return false;
    switch (m_pane) {
    case kMethodSetPane:
        return m_methodSet != nullptr && context->UserHasPrivilege(kMethodSetPrivilege);
    case kInstrumentPane:
        // When there is an editor it decides alone; the held method and the privilege are
        // consulted only without one.
        if (const InstrumentEditorView* editor = InstrumentEditor())
            return editor->CanSave();
        return m_instrumentMethod != nullptr && context->UserHasPrivilege(kInstrumentMethodPrivilege);
    case kProcessingPane: {
        const ProcSplitView* lines = ProcessingPane();
        return lines != nullptr && lines->View() != nullptr && lines->View()->Method() != nullptr &&
               context->UserHasPrivilege(kProcessingMethodPrivilege);
    }
    default:
        return false;
    }
}

bool InstrumentEditorDoc::SavePane()
{
    if (!CanStorePane())
        return false;
    switch (m_pane) {
    case kMethodSetPane:
        return saveMethodSet(false);
    case kProcessingPane: {
        ProcSplitView* lines = ProcessingPane();
        // Only IDYES counts as stored here, whereas leaving the pane accepts every answer but
        // Cancel.
        if (lines->SaveLineMethods(*m_methodSet, m_methodSet->instMethName, false, true) != IDYES)
            return false;
        // The name is read after storing, as a method without a name may just have received one.
        const PMEditView* view = lines->View();
        m_kind = Method::kProcessingMethod;
        m_method = view->Method()->GetName();
        return true;
    }
    // Only the instrument pane gets here, since CanStorePane refuses every pane it does not know.
    default:
        // The instrument editor stores what it edits and tells through InstrumentMethodStored.
        if (InstrumentEditorView* editor = InstrumentEditor())
            return editor->SaveMethod();
        break;
    }
    // Kept as a copy, because the dialog may give the method a new name and the mark must then
    // move from the old one.
    const CString before = m_instrumentMethod->GetName();
    if (!MethodDlg().Save(*m_instrumentMethod))
        return false;
    if (m_instrumentMethod->GetName() != before)
        replaceMark(before, m_instrumentMethod->GetName(), Method::kInstrumentMethod);
    m_kind = Method::kInstrumentMethod;
    m_method = m_instrumentMethod->GetName();
    return true;
}

// Pushes the held methods into all panes and overwrites what they show, so unsaved entries must be
// settled before. Without an instrument method the editor is cleared and the instrument list gets
// null.
void InstrumentEditorDoc::fillPanes()
{
    if (InstrumentEditorView* editor = InstrumentEditor()) {
        if (m_instrumentMethod != nullptr)
            editor->LoadMethod(*m_instrumentMethod);
        else
            editor->ClearInstruments();
    }
    if (auto* instruments = static_cast<InstSplitView*>(m_instrumentPane.get()))
        instruments->FillFromMethod(m_instrumentMethod.get());
    if (auto* lines = static_cast<ProcSplitView*>(m_processingPane.get()))
        lines->FillFromLines(m_methodSet.get());
    showSetInForm();
}

void InstrumentEditorDoc::showSetInForm()
{
    if (auto* form = dynamic_cast<CMseditView*>(PaneView(kMethodSetPane)))
        form->ShowMethodSet();
}

// The processing pane is handled apart: the new method replaces that of the current line, and the
// set and instrument method stay. In the other panes the new method becomes the current item
// without a name.
bool InstrumentEditorDoc::NewMethod()
{
    if (m_pane == kProcessingPane) {
        ProcSplitView* lines = ProcessingPane();
        PMEditView* view = lines != nullptr ? lines->View() : nullptr;
        if (view == nullptr || m_methodSet == nullptr)
            return false;
        // Null means that no method was made; the chooser's type then stays in force for the next
        // attempt.
        std::unique_ptr<ProcMeth> method = view->MakeNewMethod(m_chooserProcessingType, m_chooserSet);
        if (method == nullptr)
            return false;
        m_chooserSet = false;
        // Must come before the move below, which leaves the pointer empty.
        m_chooserProcessingType = method->processingType;
        putIntoCurrentLine(std::move(method));
        return true;
    }
    // The method the new one replaces is no longer edited here.
    if (m_kind == Method::kInstrumentMethod || m_kind == Method::kProcessingMethod)
        replaceMark(m_method, CString(), m_kind);
    // Changed only after replaceMark above has used the old kind and name to release the mark.
    m_kind = instrumentEditorKindOf(m_pane);
    m_method = CString();
    m_procMethodKind = -1;
    if (m_kind == Method::kInstrumentMethod) {
        // A new instrument method has the instruments of the system the editor is for.
        m_instrumentMethod = std::make_unique<InstMeth>();
        if (InstrumentEditorView* editor = InstrumentEditor()) {
            // The editor builds the method and the document copies the result, so both start from
            // the same content.
            editor->BuildFromConfiguration(nullptr);
            *m_instrumentMethod = editor->Method();
            if (auto* instruments = static_cast<InstSplitView*>(m_instrumentPane.get()))
                instruments->FillFromMethod(m_instrumentMethod.get());
        } else {
            fillPanes();
        }
    } else if (m_kind == Method::kMethodSet) {
        // A new set starts from the instrument method shown.
        if (m_methodSet != nullptr)
            UnlockMethodSet(*m_methodSet);
        // The old set must be unlocked first, because the methods it names tell which marks to
        // release.
        m_methodSet = std::make_unique<MethSet>();
        if (m_instrumentMethod != nullptr)
            m_methodSet->instMethName = m_instrumentMethod->GetName();
        fillPanes();
    }
    return true;
}

// An empty previous name means that no mark is let go. If another user holds the next method this
// only reports it: nothing is rolled back, and ReadOnlyHolder then names the holder.
void InstrumentEditorDoc::replaceMark(const CString& previous, const CString& next, int kind)
{
    // A method the set shown names keeps its mark as long as the set is shown.
    const bool setKeepsIt = m_methodSet != nullptr && MethodSetMarks::Names(*m_methodSet, previous, kind);
    if (m_marks.Replace(setKeepsIt ? CString() : previous, next, kind, userName()) == Method::kHeldByOther)
        reportHeldMethods(next + " (" + m_marks.HolderOf(next, kind) + ")");
}

void InstrumentEditorDoc::ReplaceSetMark(const CString& previous, const CString& next, int kind)
{
    // Counts the slots that still name the previous method, so this must run before the slot
    // itself is changed. If the default and two lines name "P", the count is 1 + 2 = 3 and the
    // mark stays; if one line alone does, it is 0 + 1 = 1 and the mark goes. For an instrument
    // method the count stays 1, as a set has one such slot.
    int namings = 1;
    if (kind == Method::kProcessingMethod && m_methodSet != nullptr)
        namings = int(m_methodSet->defaultProcMethName == previous) +
                  int(std::count_if(m_methodSet->lines.begin(), m_methodSet->lines.end(),
                                    [&](const MethSetLine& line) { return line.procMethName == previous; }));
    if (m_marks.Replace(namings > 1 ? CString() : previous, next, kind, userName()) == Method::kHeldByOther)
        reportHeldMethods(next + " (" + m_marks.HolderOf(next, kind) + ")");
}

void InstrumentEditorDoc::relockFor(const MethSet& next)
{
    // Needs the old set still in m_methodSet, so call it before the next set takes its place.
    reportHeldMethods(m_marks.Relock(m_methodSet.get(), next, userName()));
}

bool InstrumentEditorDoc::LockMethodSet(const MethSet& set)
{
    // The result is a text naming the methods held by others; an empty one means that every mark
    // was obtained.
    const CString held = m_marks.Lock(set, userName());
    reportHeldMethods(held);
    return held.IsEmpty();
}

void InstrumentEditorDoc::UnlockMethodSet(const MethSet& set)
{
    m_marks.Unlock(set, userName());
}

bool InstrumentEditorDoc::ShowsSetWithoutInstrumentMethod() const
{
    // A new set has not chosen yet whether it has an instrument method.
    return m_methodSet != nullptr && !IsUntitledName(m_methodSet->GetName()) && !m_methodSet->HasRealInstMeth();
}

int InstrumentEditorDoc::GetDefaultProcessingType() const
{
    // Goes by the method last opened or stored here, so changes still unsaved in the editor do not
    // count. It passes null when there is no method.
    return DefaultProcessingType(m_instrumentMethod.get());
}

CString InstrumentEditorDoc::userName() const
{
    const ProjectContext* context = GetContext();
    return context != nullptr ? context->UserName() : CString();
}

// As m_kind names a single current item, at most one of this text and that of GetMethodPaneText is
// filled. A new method has no name yet, so both are empty then, label included.
CString InstrumentEditorDoc::GetMethodSetPaneText(int withLabel) const
{
    if (m_kind != Method::kMethodSet || m_method.IsEmpty())
        return CString();
    return withLabel != 0 ? Resources::string(IDS_PANE_METHOD_SET) + m_method : m_method;
}

CString InstrumentEditorDoc::GetMethodPaneText(int withLabel) const
{
    if ((m_kind != Method::kInstrumentMethod && m_kind != Method::kProcessingMethod) || m_method.IsEmpty())
        return CString();
    if (withLabel == 0)
        return m_method;
    return Resources::string(m_kind == Method::kInstrumentMethod ? IDS_PANE_INSTRUMENT_METHOD
                                                                 : IDS_PANE_PROCESSING_METHOD) +
           m_method;
}
