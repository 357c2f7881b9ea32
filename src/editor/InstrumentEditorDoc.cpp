/*
 * Routes menu commands and automation calls to the editor view, and keeps the state they share:
 * the modified and locked flags, the user's rights and the chosen system configuration. Menu
 * commands call the view directly, while automation calls reach it as hints through
 * UpdateAllViews. The view's side reports back through InstrumentMethodStored and
 * InstrumentsChanged, which update the modified flag. OnNewDocument publishes the document under
 * its running name, and closing or destroying it withdraws that name.
 */
#include "InstrumentEditorDoc.h"

#include "InstrumentEditorMainFrame.h"
#include "MerivaneHints.h"
#include "StandaloneEditorView.h"

#include <base/data/Pref.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <dialogs/OleProgress.h>
#include <dialogs/SelectSystemDlg.h>
#include <framework/ui/automation/AutomationServer.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/InstMeth.h>
#include <model/data/acquisition/InstConfig.h>
#include <resources/Resources.h>
#include <resources/run_ids.h>

// The document template creates the document from its runtime class, which is why the class needs
// a constructor without arguments.
IMPLEMENT_DYNCREATE(InstrumentEditorDoc, MDocument)

BEGIN_MESSAGE_MAP(InstrumentEditorDoc, MDocument)
ON_COMMAND(ID_FILE_NEW, &InstrumentEditorDoc::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, &InstrumentEditorDoc::OnFileOpen)
ON_COMMAND(ID_FILE_SAVE, &InstrumentEditorDoc::OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, &InstrumentEditorDoc::OnFileSaveAs)
ON_COMMAND(ID_INST_SAVE_AS_METHOD_SET, &InstrumentEditorDoc::OnSaveAsMethodSet)
END_MESSAGE_MAP()

namespace {

constexpr int kInstrumentMethodPrivilege = 37;
constexpr int kMethodSetPrivilege = 39;
// The name other programs find a running editor by before they start one of their own.
constexpr const char* kRunningObjectName = "InstrumentEditor";

} // namespace

InstrumentEditorDoc::InstrumentEditorDoc() = default;
InstrumentEditorDoc::~InstrumentEditorDoc()
{
    // Covers a document destroyed without passing through OnCloseDocument.
    automation::RunningObjectTable::Revoke(m_rotCookie);
}

BOOL InstrumentEditorDoc::OnNewDocument()
{
    if (!MDocument::OnNewDocument())
        return FALSE;
    m_modified = false;
    // The first editor of the user's session serves every caller; a second one started by hand keeps to
    // its own person. Only the user's own programs reach the name: it lives on the user's session bus and
    // every call is checked against the caller's user.
    if (m_rotCookie == 0) {
        // A document whose cookie is already set skips this block, so starting another new
        // document on it does not register the name twice. Without a context the user name is
        // registered empty.
        const ProjectContext* context = GetContext();
        automation::RunningObjectTable::Register(kRunningObjectName, CString(), CString(),
                                                 context != nullptr ? context->UserName() : CString(), *this,
                                                 m_rotCookie);
    }
    return TRUE;
}

void InstrumentEditorDoc::OnCloseDocument()
{
    // The name is withdrawn before the base class closes the document, so no caller can find it
    // while it is being torn down.
    automation::RunningObjectTable::Revoke(m_rotCookie);
    MDocument::OnCloseDocument();
}

void InstrumentEditorDoc::OnLogOn()
{
    // Both rights are read here and kept, so later checks use the values of the last logon.
    // Without a context both become false and nothing may be stored.
    const ProjectContext* context = GetContext();
    m_mayStore = context != nullptr && context->UserHasPrivilege(kInstrumentMethodPrivilege);
    m_mayStoreSets = context != nullptr && context->UserHasPrivilege(kMethodSetPrivilege);
    if (context != nullptr) {
        // Other programs of the user count, lock and shut down this one by its database server and user.
        const SqlConnection* shared = context->Shared();
        const CWinApp* app = AfxGetApp();
        automation::AutomationServer::Instance().SetIdentity(
            "Merivane", shared != nullptr ? CString(shared->GetServer().toUtf8().constData()) : CString(),
            context->UserName(), app != nullptr && app->m_bRunAutomated);
    }
}

BOOL InstrumentEditorDoc::CanCloseFrame(CFrameWnd* pFrame)
{
    if (pFrame == nullptr)
        return FALSE;
    // The position is stored under the same number, 7, that
    // InstrumentEditorMainFrame::ActivateFrame restores from. It is stored before the base class
    // decides, so a refused close has stored it too.
    if (dynamic_cast<InstrumentEditorMainFrame*>(pFrame) != nullptr)
        Pref::StoreWindowPositions(pFrame, 7);
    return MDocument::CanCloseFrame(pFrame);
}

StandaloneEditorView* InstrumentEditorDoc::EditorView() const
{
    return dynamic_cast<StandaloneEditorView*>(FindView(RUNTIME_CLASS(StandaloneEditorView)));
}

void InstrumentEditorDoc::SetSystemConfiguration(std::unique_ptr<ChromSysConfig> configuration)
{
    // The previous configuration is destroyed here, so a pointer obtained earlier from
    // EditorSystemConfiguration must not be used after this call.
    m_configuration = std::move(configuration);
}

const ChromSysConfig* InstrumentEditorDoc::EditorSystemConfiguration() const
{
    // Null until a system has been chosen; the document keeps ownership.
    return m_configuration.get();
}

void InstrumentEditorDoc::InstrumentMethodStored(const InstMeth& method, bool)
{
    // The title and the flag are brought up to date before the views hear of it, so a view that
    // asks during the update finds the method unmodified.
    SetItemText(method.GetName());
    m_modified = false;
    UpdateAllViews(nullptr, merivanehint::kMethodStored, method.GetName());
}

void InstrumentEditorDoc::InstrumentsChanged(const InstMeth&)
{
    m_modified = true;
    if (StandaloneEditorView* view = EditorView())
        view->RefreshBars();
}

// ---- commands

void InstrumentEditorDoc::OnFileNew()
{
    // The flag changes only when the view reports success, so a choice that is abandoned leaves
    // the present method's state as it was.
    if (StandaloneEditorView* view = EditorView())
        if (view->NewFromChosenSystem())
            m_modified = true;
}

void InstrumentEditorDoc::OnFileOpen()
{
    if (StandaloneEditorView* view = EditorView())
        if (view->OpenChosenMethod())
            m_modified = false;
}

void InstrumentEditorDoc::OnFileSave()
{
    // The modified flag is not cleared here: that happens in InstrumentMethodStored, once the
    // method has been stored.
    if (StandaloneEditorView* view = EditorView())
        view->SaveMethod();
}

void InstrumentEditorDoc::OnFileSaveAs()
{
    if (StandaloneEditorView* view = EditorView())
        view->SaveMethodAs();
}

void InstrumentEditorDoc::OnSaveAsMethodSet()
{
    if (StandaloneEditorView* view = EditorView())
        view->SaveAsMethodSet();
}

// ---- automation

bool InstrumentEditorDoc::GetVisible()
{
    const CFrameWnd* frame = GetFirstFrame();
    return frame != nullptr && frame->IsWindowVisible();
}

void InstrumentEditorDoc::SetVisible(bool visible)
{
    CFrameWnd* frame = GetFirstFrame();
    // The frame may sit inside a parent frame, and both must change state together. Either can be
    // null and is then skipped.
    for (CFrameWnd* window : {frame, frame != nullptr ? frame->GetParentFrame() : nullptr}) {
        if (window == nullptr)
            continue;
        if (visible) {
            // The frame comes back where it was last, restored even from a minimised state, in front.
            window->ActivateFrame();
            window->ShowWindow(SW_RESTORE);
            window->SetForegroundWindow();
        } else {
            window->ShowWindow(SW_MINIMIZE);
        }
    }
}

std::int32_t InstrumentEditorDoc::EditMethod(const CString& name)
{
    if (name.IsEmpty()) {
        // The hint goes out before the flag is set, so whatever the views do to the flag while
        // building the method, the document ends up modified. The named branch below ends
        // unmodified in the same way.
        UpdateAllViews(nullptr, merivanehint::kNewMethod, false);
        m_modified = true;
    } else {
        UpdateAllViews(nullptr, merivanehint::kEditMethod, name);
        m_modified = false;
    }
    return 1;
}

void InstrumentEditorDoc::SelectSystem(const CString& system, const CString& node)
{
    OleProgress progress(IDS_CONNECTING_SYSTEM);
    // The dialog object is used only for its connecting code and is never run as a dialog here.
    // ConnectToSystem takes the node before the system, the reverse of this method's own order.
    // When it returns 0 the earlier configuration stays.
    SelectSystemDlg connection(this, nullptr, true);
    // Only the configuration is kept: the instrument server and the system's client go with the dialog.
    if (connection.ConnectToSystem(node, system, 1, &progress) != 0)
        m_configuration = connection.TakeConfig();
}

std::int32_t InstrumentEditorDoc::EditMethodById(std::int32_t id)
{
    // Set before the hint goes out, so views that open the method during the update already see it
    // as locked.
    m_locked = true;
    UpdateAllViews(nullptr, merivanehint::kEditMethodById, long(id));
    return 0;
}

void InstrumentEditorDoc::FakeModal(bool)
{
    // Taking the style bits away does not redraw the frame by itself, hence the DrawMenuBar call.
    if (CFrameWnd* frame = GetFirstFrame()) {
        frame->ModifyStyle(WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0);
        frame->DrawMenuBar();
    }
}

bool InstrumentEditorDoc::Initialize(const CString& user, const CString& project, const CString& node,
                                     const CString& system)
{
    // The automation interface asks for this method and MDocument has the implementation, so the
    // override only joins the two. Confirm, Lock and GetFrameHandle do the same.
    return MDocument::Initialize(user, project, node, system);
}

bool InstrumentEditorDoc::Confirm(const CString& user, const CString& project)
{
    return MDocument::Confirm(user, project);
}

bool InstrumentEditorDoc::Lock(bool lock)
{
    return MDocument::Lock(lock);
}

std::int32_t InstrumentEditorDoc::GetFrameHandle()
{
    return MDocument::GetFrameHandle();
}
