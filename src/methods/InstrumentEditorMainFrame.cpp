/*
 * Turns the editor window's navigation links, tool bar buttons and close command into calls on the
 * active InstrumentEditorDoc, which holds the methods and may refuse a pane switch. Links lead to
 * showPane, which keeps the highlighted link in step with the pane really shown. Commands fetch
 * the document anew through editorDocument and do nothing without one, while the update handlers
 * enable buttons from the document's state. Closing asks SaveModified before WM_CLOSE is posted,
 * and DestroyWindow marks the document as closing before the panes are destroyed.
 */
#include "InstrumentEditorMainFrame.h"

#include "InstrumentEditorDoc.h"

#include <dialogs/MethodDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/ui/ShellFrame.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/methods_ids.h>
#include <resources/instmethods_ids.h>
#include <resources/methodsets_ids.h>
#include <resources/procmeth_ids.h>

IMPLEMENT_DYNCREATE(InstrumentEditorMainFrame, AcquisitionBarFrame)

BEGIN_MESSAGE_MAP(InstrumentEditorMainFrame, AcquisitionBarFrame)
ON_COMMAND(ID_EDIT_METHOD_SETS, &InstrumentEditorMainFrame::OnMethodSetPane)
ON_COMMAND(ID_EDIT_PROCESSING_METHODS, &InstrumentEditorMainFrame::OnProcessingPane)
ON_COMMAND(ID_EDIT_INSTRUMENT_METHODS, &InstrumentEditorMainFrame::OnInstrumentPane)
ON_MESSAGE(WM_SYSCOMMAND, &InstrumentEditorMainFrame::OnSysCommand)
ON_COMMAND(ID_METHOD_EDITOR_NEW, &InstrumentEditorMainFrame::OnNewMethod)
ON_COMMAND(ID_METHOD_EDITOR_OPEN, &InstrumentEditorMainFrame::OnOpenMethod)
ON_COMMAND(ID_METHOD_EDITOR_SAVE, &InstrumentEditorMainFrame::OnSaveMethod)
ON_COMMAND(ID_METHOD_EDITOR_SAVE_AS, &InstrumentEditorMainFrame::OnSaveMethodAs)
ON_COMMAND(ID_METHOD_EDITOR_SAVE_ALL, &InstrumentEditorMainFrame::OnSaveAll)
ON_UPDATE_COMMAND_UI(ID_METHOD_EDITOR_SAVE_AS, &InstrumentEditorMainFrame::OnUpdateSaveMethod)
ON_UPDATE_COMMAND_UI(ID_METHOD_EDITOR_SAVE_ALL, &InstrumentEditorMainFrame::OnUpdateSaveAll)
ON_UPDATE_COMMAND_UI(ID_METHOD_EDITOR_NEW, &InstrumentEditorMainFrame::OnUpdateEditsMethods)
ON_UPDATE_COMMAND_UI(ID_METHOD_EDITOR_OPEN, &InstrumentEditorMainFrame::OnUpdateEditsMethods)
ON_UPDATE_COMMAND_UI(ID_METHOD_EDITOR_SAVE, &InstrumentEditorMainFrame::OnUpdateSaveMethod)
END_MESSAGE_MAP()

namespace {

constexpr UINT kEditorToolBarId = 0xE800;

// Any value other than the processing and instrument panes maps to the method-set link.
int linkOfPane(int pane)
{
    switch (pane) {
    case InstrumentEditorDoc::kProcessingPane:
        return ID_EDIT_PROCESSING_METHODS;
    case InstrumentEditorDoc::kInstrumentPane:
        return ID_EDIT_INSTRUMENT_METHODS;
    default:
        return ID_EDIT_METHOD_SETS;
    }
}

} // namespace

InstrumentEditorMainFrame::InstrumentEditorMainFrame() = default;
InstrumentEditorMainFrame::~InstrumentEditorMainFrame() = default;

BOOL InstrumentEditorMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Always maximised inside the main window, without a window menu of its own.
    cs.style &= ~(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    cs.style |= WS_MAXIMIZE;
    return AcquisitionBarFrame::PreCreateWindow(cs);
}

// The base class runs first because the tool bar needs the finished frame as its parent. Returning
// -1 makes the framework abandon the window.
int InstrumentEditorMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (AcquisitionBarFrame::OnCreate(lpcs) == -1)
        return -1;
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0),
                            kEditorToolBarId) ||
        !m_toolBar.LoadToolBar(IDR_METHOD_EDITOR_TOOLBAR))
        return -1;
    m_toolBar.SetWindowText(Resources::string(IDS_METHOD_EDITOR_TOOLBAR));
    m_toolBar.SetBarStyle(m_toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    // Both the bar and the frame must allow docking before DockControlBar is called.
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_toolBar);
    return 0;
}

// The requested show state is ignored, so each activation maximises the window.
void InstrumentEditorMainFrame::ActivateFrame(int)
{
    AcquisitionBarFrame::ActivateFrame(SW_SHOWMAXIMIZED);
}

BOOL InstrumentEditorMainFrame::DestroyWindow()
{
    // The panes go with the frame and need no more layout.
    if (InstrumentEditorDoc* document = editorDocument())
        document->SetClosing();
    return AcquisitionBarFrame::DestroyWindow();
}

// Ignores the flag for adding the document name; the title depends only on the pane. Without a
// document the former title stays.
void InstrumentEditorMainFrame::OnUpdateFrameTitle(BOOL)
{
    const InstrumentEditorDoc* document = editorDocument();
    if (document == nullptr)
        return;
    switch (document->CurrentPane()) {
    case InstrumentEditorDoc::kMethodSetPane:
        SetWindowText(Resources::string(IDS_EDITOR_TITLE_METHOD_SETS));
        break;
    case InstrumentEditorDoc::kProcessingPane:
        SetWindowText(Resources::string(IDS_EDITOR_TITLE_PROCESSING_METHODS));
        break;
    default:
        SetWindowText(Resources::string(IDS_EDITOR_TITLE_INSTRUMENT_METHODS));
        break;
    }
    // The tool bar follows the pane shown at once, not at the next idle moment: a person may click it
    // right after the switch.
    if (m_toolBar.m_hWnd != nullptr)
        m_toolBar.OnUpdateCmdUI(this, TRUE);
}

InstrumentEditorDoc* InstrumentEditorMainFrame::editorDocument()
{
    // Gives null both when there is no active document and when it is of another class, so callers
    // test the result.
    return dynamic_cast<InstrumentEditorDoc*>(GetActiveDocument());
}

void InstrumentEditorMainFrame::showPane(int pane)
{
    InstrumentEditorDoc* document = editorDocument();
    ShellFrame* main = ShellFrame::Get();
    if (document == nullptr || main == nullptr)
        return;
    // Done before the early return, so clicking the link of the pane already shown still leaves
    // that link highlighted.
    main->SelectLinkOf(linkOfPane(pane));
    if (document->CurrentPane() == pane)
        return;
    if (document->SwitchPane(pane, 1) == nullptr)
        main->SelectLinkOf(linkOfPane(document->CurrentPane()));
}

void InstrumentEditorMainFrame::OnMethodSetPane()
{
    showPane(InstrumentEditorDoc::kMethodSetPane);
}

void InstrumentEditorMainFrame::OnProcessingPane()
{
    showPane(InstrumentEditorDoc::kProcessingPane);
}

// Refuses the instrument pane, with a message, while the document shows a set that has no
// instrument method. The link of the current pane is highlighted again because no switch takes
// place.
void InstrumentEditorMainFrame::OnInstrumentPane()
{
    InstrumentEditorDoc* document = editorDocument();
    if (document != nullptr && document->CurrentPane() != InstrumentEditorDoc::kInstrumentPane &&
        document->ShowsSetWithoutInstrumentMethod()) {
        AfxMessageBox(IDS_SET_WITHOUT_INSTRUMENT_METHOD);
        if (ShellFrame* main = ShellFrame::Get())
            main->SelectLinkOf(linkOfPane(document->CurrentPane()));
        return;
    }
    showPane(InstrumentEditorDoc::kInstrumentPane);
}

LRESULT InstrumentEditorMainFrame::OnSysCommand(WPARAM wParam, LPARAM)
{
    // Windows uses the low four bits of a system command internally, so they are masked off:
    // 0xF063 becomes 0xF060, which is SC_CLOSE. Other commands get the default handling.
    if ((wParam & 0xFFF0) != SC_CLOSE)
        return Default();
    // The editor closes as a whole, after the document's close question, and only from the instrument
    // pane; the other panes are left through the navigation links.
    InstrumentEditorDoc* document = editorDocument();
    if (document == nullptr || document->CurrentPane() != InstrumentEditorDoc::kInstrumentPane)
        return 0;
    if (document->SaveModified())
        PostMessage(WM_CLOSE);
    return 0;
}

void InstrumentEditorMainFrame::OnNewMethod()
{
    if (InstrumentEditorDoc* document = editorDocument(); document != nullptr && document->PaneEditsMethods())
        document->NewMethod();
}

// Processing methods are chosen and loaded through the document's own pane. The other kinds are
// picked by name in the dialog first, and a cancelled choice opens nothing.
void InstrumentEditorMainFrame::OnOpenMethod()
{
    InstrumentEditorDoc* document = editorDocument();
    if (document == nullptr || !document->PaneEditsMethods())
        return;
    const int kind = document->PaneKind();
    if (kind == Method::kProcessingMethod) {
        document->OpenProcessingMethod();
        return;
    }
    CString name;
    if (MethodDlg(kind == Method::kMethodSet ? kw::res::StringId(IDS_METHOD_SET_DIALOG_TITLE)
                                             : kw::res::StringId(),
                  this)
            .Choose(kind, name))
        document->OpenMethod(kind, name, 1);
}

void InstrumentEditorMainFrame::OnSaveMethod()
{
    if (InstrumentEditorDoc* document = editorDocument())
        document->SavePane();
}

void InstrumentEditorMainFrame::OnSaveMethodAs()
{
    if (InstrumentEditorDoc* document = editorDocument())
        document->SavePaneAs();
}

void InstrumentEditorMainFrame::OnSaveAll()
{
    if (InstrumentEditorDoc* document = editorDocument())
        document->SaveAll();
}

// Save All needs a storable pane and a change somewhere in the document, whereas Save and Save As
// need only the former.
void InstrumentEditorMainFrame::OnUpdateSaveAll(CCmdUI* pCmdUI)
{
    InstrumentEditorDoc* document = editorDocument();
    pCmdUI->Enable(document != nullptr && document->CanStorePane() && document->IsModified());
}

void InstrumentEditorMainFrame::OnUpdateEditsMethods(CCmdUI* pCmdUI)
{
    const InstrumentEditorDoc* document = editorDocument();
    pCmdUI->Enable(document != nullptr && document->PaneEditsMethods());
}

void InstrumentEditorMainFrame::OnUpdateSaveMethod(CCmdUI* pCmdUI)
{
    const InstrumentEditorDoc* document = editorDocument();
    pCmdUI->Enable(document != nullptr && document->CanStorePane());
}
