/*
 * Builds the editor's main window with its toolbar, instrument tree, instrument bar and status
 * bar, and passes what happens in them to the active editor view. The bars send commands or
 * messages to the frame, which turns them into an instrument index and calls the view; when there
 * is no view they are dropped. Showing, hiding and update handlers work on the bars directly.
 * Closing from the system menu is also handed to the view.
 */
#include "InstrumentEditorMainFrame.h"

#include "InstrumentEditorDoc.h"
#include "MerivaneBarTexts.h"
#include "StandaloneEditorView.h"

#include <base/data/Pref.h>
#include <dialogs/MListInst.h>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CEdit.h>
#include <framework/ui/windows/Input.h>
#include <model/data/InstSetup.h>
#include <resources/Resources.h>
#include <resources/instmethods_ids.h>
#include <resources/merivane_ids.h>

// Needed because the document template creates the frame from its runtime class.
IMPLEMENT_DYNCREATE(InstrumentEditorMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(InstrumentEditorMainFrame, CFrameWnd)
ON_COMMAND_RANGE(1, kInstFirstButtonCommand,
                 &InstrumentEditorMainFrame::OnInstrumentButton)
ON_UPDATE_COMMAND_UI_RANGE(1, kInstFirstButtonCommand,
                           &InstrumentEditorMainFrame::OnUpdateInstrumentButton)
ON_MESSAGE(kInstMessageTreeInstrument, &InstrumentEditorMainFrame::OnTreeInstrument)
ON_MESSAGE(kInstMessageToolbarCurrent, &InstrumentEditorMainFrame::OnToolbarCurrent)
ON_MESSAGE(kInstMessageSelectInstrumentPage, &InstrumentEditorMainFrame::OnSelectInstrumentPage)
ON_COMMAND(ID_VIEW_INST_TOOLBAR, &InstrumentEditorMainFrame::OnToggleInstrumentBar)
ON_COMMAND(ID_VIEW_INST_TREE, &InstrumentEditorMainFrame::OnToggleTreeBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_INST_TOOLBAR, &InstrumentEditorMainFrame::OnUpdateToggleInstrumentBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_INST_TREE, &InstrumentEditorMainFrame::OnUpdateToggleTreeBar)
ON_MESSAGE(WM_SYSCOMMAND, &InstrumentEditorMainFrame::OnSysCommand)
END_MESSAGE_MAP()

namespace {

// The bars follow the view's method once it exists; until then they stand for no instruments.
const InstSetups kNoSetups;

} // namespace

InstrumentEditorMainFrame::InstrumentEditorMainFrame() = default;
InstrumentEditorMainFrame::~InstrumentEditorMainFrame() = default;

int InstrumentEditorMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // Each failure in this method returns -1, which makes the creation of the window itself fail.
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_standardBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_BORDER_BOTTOM, AFX_IDW_TOOLBAR) ||
        !m_standardBar.LoadToolBar(IDR_MERIVANE))
        return -1;
    m_standardBar.SetBarStyle(m_standardBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    // Docking has to be enabled on the bar and on the frame before DockControlBar can place the
    // bar.
    m_standardBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_standardBar);

    const InstrumentBarTexts& texts = MerivaneBarTexts();
    // The bar is created with no instruments, as no view with a method is available yet.
    if (!m_treeBar.CreateFor(this, texts, kNoSetups))
        return -1;
    m_treeBar.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    DockControlBar(&m_treeBar, AFX_IDW_DOCKBAR_LEFT);
    // The tree starts hidden and appears when the person toggles it.
    ShowControlBar(&m_treeBar, FALSE, FALSE);

    if (!m_instrumentBar.CreateFor(this, kInstrumentToolbarId, texts, kNoSetups))
        return -1;
    m_instrumentBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_instrumentBar);
    // Both bars must already be docked, as the standard bar's place decides where this one goes.
    m_instrumentBar.DockToTheRightOf(&m_standardBar);
    // Kept for GetMessageString, which shows it whenever a command has no text of its own.
    m_defaultStatusText = m_instrumentBar.ToolbarText();

    static const UINT indicators[] = {ID_SEPARATOR};
    if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_statusBar.SetIndicators(indicators, 1))
        return -1;
    // A place of its own until the person's stored one is restored: a window left where the window system
    // first puts a client area opens with its title bar off the screen, out of reach of the mouse.
    MoveWindow(60, 60, 800, 600);
    return 0;
}

StandaloneEditorView* InstrumentEditorMainFrame::editorView() const
{
    // Null when there is no active view or it is of another class; the handlers below rely on that
    // test.
    return dynamic_cast<StandaloneEditorView*>(GetActiveView());
}

bool InstrumentEditorMainFrame::IsInstrumentBarShown() const
{
    // The window handle is tested first because this can be asked before OnCreate has made the
    // bar.
    return m_instrumentBar.m_hWnd != nullptr && m_instrumentBar.IsWindowVisible();
}

bool InstrumentEditorMainFrame::IsTreeBarShown() const
{
    return m_treeBar.m_hWnd != nullptr && m_treeBar.IsWindowVisible();
}

void InstrumentEditorMainFrame::ShowInstrumentBar(bool show)
{
    if (m_instrumentBar.m_hWnd != nullptr)
        ShowControlBar(&m_instrumentBar, show ? TRUE : FALSE, FALSE);
}

void InstrumentEditorMainFrame::ActivateFrame(int)
{
    // The stored position is applied before the base class shows the frame, so it does not appear
    // in one place and jump to another. The caller's show argument is ignored and -1, the default,
    // is passed on.
    Pref::RestoreWindowPositions(this, 7);
    CFrameWnd::ActivateFrame(-1);
}

void InstrumentEditorMainFrame::GetMessageString(UINT nID, CString& rMessage) const
{
    CFrameWnd::GetMessageString(nID, rMessage);
    if (rMessage.IsEmpty())
        rMessage = m_defaultStatusText;
}

BOOL InstrumentEditorMainFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE) {
        // In a text field Delete removes a character: an instrument is not lost to a slip of the key.
        if (dynamic_cast<CEdit*>(CWnd::GetFocus()) == nullptr) {
            // The command is sent to the view, and the key counts as handled even when there is
            // none.
            if (CView* view = GetActiveView())
                view->SendMessage(WM_COMMAND, ID_INST_DELETE, 0);
            return TRUE;
        }
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void InstrumentEditorMainFrame::OnInstrumentButton(UINT nID)
{
    // Button commands count downwards from kInstFirstButtonCommand: that id is instrument 0 and
    // the id two below it is instrument 2. The message map starts at 1, so the index cannot be
    // negative.
    if (StandaloneEditorView* view = editorView())
        view->OnToolbarInstrument(static_cast<int>(kInstFirstButtonCommand - nID));
}

void InstrumentEditorMainFrame::OnUpdateInstrumentButton(CCmdUI* pCmdUI)
{
    const int index = static_cast<int>(kInstFirstButtonCommand - pCmdUI->m_nID);
    // The mapped range is wider than the bar may be: with three buttons, indexes 0 to 2 are
    // enabled and 3 is not.
    pCmdUI->Enable(index < m_instrumentBar.ButtonCount());
    pCmdUI->SetCheck(index == m_instrumentBar.GetCurrent() ? 1 : 0);
}

LRESULT InstrumentEditorMainFrame::OnTreeInstrument(WPARAM wParam, LPARAM)
{
    if (StandaloneEditorView* view = editorView())
        view->OnTreeInstrument(static_cast<int>(wParam));
    return 0;
}

LRESULT InstrumentEditorMainFrame::OnToolbarCurrent(WPARAM wParam, LPARAM)
{
    // This message carries the index itself, so unlike a button command it needs no subtraction.
    // Both end in the same view method.
    if (StandaloneEditorView* view = editorView())
        view->OnToolbarInstrument(static_cast<int>(wParam));
    return 0;
}

LRESULT InstrumentEditorMainFrame::OnSelectInstrumentPage(WPARAM wParam, LPARAM lParam)
{
    if (StandaloneEditorView* view = editorView())
        view->ShowInstrumentChannel(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

void InstrumentEditorMainFrame::OnToggleInstrumentBar()
{
    ShowInstrumentBar(!IsInstrumentBarShown());
}

void InstrumentEditorMainFrame::OnToggleTreeBar()
{
    // The last argument asks for the change at once rather than delayed, so IsTreeBarShown is
    // right for the next update of the menu.
    ShowControlBar(&m_treeBar, IsTreeBarShown() ? FALSE : TRUE, FALSE);
}

void InstrumentEditorMainFrame::OnUpdateToggleInstrumentBar(CCmdUI* pCmdUI)
{
    // With no instruments the bar has nothing to show, so its menu item is disabled; the tree's
    // item has no such condition.
    pCmdUI->Enable(m_instrumentBar.ButtonCount() > 0);
    pCmdUI->SetCheck(IsInstrumentBarShown() ? 1 : 0);
}

void InstrumentEditorMainFrame::OnUpdateToggleTreeBar(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsTreeBarShown() ? 1 : 0);
}

LRESULT InstrumentEditorMainFrame::OnSysCommand(WPARAM wParam, LPARAM)
{
    // The system uses the low four bits of the command for itself, so they are masked off before
    // comparing: 0xF063 becomes 0xF060, which is SC_CLOSE. Other system commands keep their
    // default handling.
    if ((wParam & 0xFFF0) != SC_CLOSE)
        return Default();
    // The view's CloseEditor takes the place of the default close. Without a view, WM_CLOSE is
    // posted, so it is handled after this message has returned.
    if (StandaloneEditorView* view = editorView())
        view->CloseEditor();
    else
        PostMessage(WM_CLOSE);
    return 0;
}
