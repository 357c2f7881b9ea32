/*
 * Runs a method comparison as a modal window: a frame with menu, tool bar and status bar around a
 * form that is filled by one table. Run creates frame and form, and the form's Create makes the
 * table and loads its layout. OnInitialUpdate then builds the rows, and GoModal holds the caller
 * until the window closes. The command handlers pass their work to the table through m_table,
 * which is null until Create has succeeded, so they test it. Window positions are stored on
 * closing under the same name as the table layout.
 */
#include "CompareMethodsWindow.h"

#include "CompareMethodsDoc.h"
#include "CompareMethodsTableView.h"

#include <base/data/Ids.h>
#include <base/data/Pref.h>
#include <dialogs/ModalFormViewFrame.h>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CControlBar.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/Resources.h>
#include <resources/audit_ids.h>
#include <resources/common_ids.h>

IMPLEMENT_DYNCREATE(CompareMethodsWindow, ModalFormView)

BEGIN_MESSAGE_MAP(CompareMethodsWindow, ModalFormView)
ON_WM_SIZE()
ON_COMMAND(ID_COMPARE_CLOSE, &CompareMethodsWindow::OnClose)
ON_COMMAND(ID_COMPARE_PRINT, &CompareMethodsWindow::OnPrint)
ON_COMMAND(ID_COMPARE_TOGGLE_ALL, &CompareMethodsWindow::OnToggleAll)
ON_COMMAND(ID_COMPARE_TOGGLE_HIGHLIGHT, &CompareMethodsWindow::OnToggleHighlight)
ON_COMMAND(ID_COMPARE_FIND, &CompareMethodsWindow::OnFind)
ON_COMMAND(ID_EDIT_FIND, &CompareMethodsWindow::OnFindNext)
ON_COMMAND(ID_COMPARE_CLEAR_FOUND, &CompareMethodsWindow::OnClearFound)
ON_COMMAND(ID_COMPARE_STORE_LAYOUT, &CompareMethodsWindow::OnStoreLayout)
ON_UPDATE_COMMAND_UI(ID_COMPARE_PRINT, &CompareMethodsWindow::OnUpdatePrint)
ON_UPDATE_COMMAND_UI(ID_COMPARE_TOGGLE_ALL, &CompareMethodsWindow::OnUpdateToggleAll)
ON_UPDATE_COMMAND_UI(ID_COMPARE_TOGGLE_HIGHLIGHT, &CompareMethodsWindow::OnUpdateToggleHighlight)
ON_UPDATE_COMMAND_UI(ID_COMPARE_CLEAR_FOUND, &CompareMethodsWindow::OnUpdateClearFound)
END_MESSAGE_MAP()

namespace {

constexpr CSize kFrameDialogUnits{280, 240};
// Used for both storing and restoring positions; the two calls have to agree.
constexpr int kAllPositions = 7;

// The comparison's frame: Escape closes it wherever the keyboard is inside it, before the window that
// opened it (a dialog, which would take Escape as its own Cancel) sees the key.
class CompareMethodsFrame : public ModalFormViewFrame
{
public:
    // Returning TRUE ends the handling of the key here. The close is posted, so the frame is not
    // torn down while it is still looking at the message.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
            PostMessage(WM_CLOSE);
            return TRUE;
        }
        return ModalFormViewFrame::PreTranslateMessage(pMsg);
    }
};

// A menu item names what choosing it does; a tool bar button shows, pressed, what is on.
void showToggle(CCmdUI& item, bool on, kw::res::StringId whileOn, kw::res::StringId whileOff)
{
    // Only a menu item carries m_pMenu. With all settings shown, the menu offers to show
    // differences only, while the tool bar button appears pressed.
    if (item.m_pMenu != nullptr)
        item.SetText(Resources::string(on ? whileOn : whileOff));
    else
        item.SetCheck(on ? 1 : 0);
}

} // namespace

CompareMethodsWindow::CompareMethodsWindow() : ModalFormView(IDD_COMPARE_METHODS) {}

CompareMethodsWindow::~CompareMethodsWindow() = default;

// Returns only after the comparison is closed, or at once when an id is null or a window cannot be
// created.
void CompareMethodsWindow::Run(quint32 firstId, quint32 secondId, CWnd* owner)
{
    if (firstId == GetNULL_IDENT() || secondId == GetNULL_IDENT())
        return;
    if (owner == nullptr)
        owner = AfxGetMainWnd();
    CompareMethodsDoc document;
    // The document lives on the stack, so the framework must not delete it when its last view
    // goes. GoModal below keeps this function, and with it the document, alive while the window is
    // open.
    document.m_bAutoDelete = FALSE;
    document.SetMethodIds(firstId, secondId);
    auto* frame = new CompareMethodsFrame;
    if (!CreateFrame(frame, Resources::string(IDS_COMPARE_METHODS_TITLE), kFrameDialogUnits, owner))
        return;
    CCreateContext context;
    // The framework creates the form from its runtime class, which is why the class needs
    // IMPLEMENT_DYNCREATE. The document travels in the same context and reaches Create.
    context.m_pNewViewClass = RUNTIME_CLASS(CompareMethodsWindow);
    context.m_pCurrentDoc = &document;
    auto* form = static_cast<CompareMethodsWindow*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
    if (form == nullptr || form->SetUpFrame(*frame) != 0) {
        frame->DestroyWindow();
        return;
    }
    frame->SetActiveView(form);
    // With FALSE the framework neither shows the frame nor sends the views their initial update,
    // so the form's is called directly on the next line.
    frame->InitialUpdateFrame(&document, FALSE);
    form->OnInitialUpdate();
    // Centring comes first, as the starting place for a window without stored positions; stored
    // ones then replace it.
    frame->CenterWindow(owner);
    Pref::RestoreWindowPositions(frame, kAllPositions, CompareMethodsTableView::kLayoutName);
    form->GoModal();
}

// Returns 0, or -1 when a bar cannot be made, upon which Run destroys the frame. The menu is a
// member because the frame goes on using it after this call.
int CompareMethodsWindow::SetUpFrame(CFrameWnd& frame)
{
    m_menu.LoadMenu(IDR_COMPARE_METHODS);
    frame.SetMenu(&m_menu);
    frame.LoadAccelTable(IDR_COMPARE_METHODS);
    if (!AddStatusBar(frame, m_statusBar) ||
        !m_toolBar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR))
        return -1;
    // Tool tips before the buttons: the buttons take their texts from them.
    m_toolBar.SetBarStyle(m_toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    if (!m_toolBar.LoadToolBar(IDR_COMPARE_METHODS))
        return -1;
    m_toolBar.SetWindowText(Resources::string(IDS_COMPARE_METHODS_TITLE));
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    frame.DockControlBar(&m_toolBar, AFX_IDW_DOCKBAR_TOP);
    return 0;
}

// Puts the table where the dialog template has its placeholder. A failure here makes CreateView in
// Run return null.
BOOL CompareMethodsWindow::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                                  const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    if (!ModalFormView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext))
        return FALSE;
    auto* table = static_cast<CompareMethodsTableView*>(
        CreateInPlaceholder(new CompareMethodsTableView, IDC_COMPARE_METHODS_TABLE, pContext));
    if (table == nullptr)
        return FALSE;
    m_table = table;
    if (auto* document =
            dynamic_cast<CompareMethodsDoc*>(pContext != nullptr ? pContext->m_pCurrentDoc : nullptr))
        document->SetTableView(table);
    // Must come before OnInitialUpdate, whose Build uses the loaded layout and the show-all
    // setting.
    table->LoadLayout();
    return TRUE;
}

// The table is brought up to date by hand, then filled. The layout follows last, when the table is
// ready to be sized.
void CompareMethodsWindow::OnInitialUpdate()
{
    ModalFormView::OnInitialUpdate();
    if (m_table != nullptr) {
        m_table->OnInitialUpdate();
        m_table->Build();
    }
    layout();
}

// Can arrive before the table exists, which layout allows for. A minimized window has no useful
// size to lay out.
void CompareMethodsWindow::OnSize(UINT nType, int cx, int cy)
{
    ModalFormView::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED)
        return;
    // The table fills the form, so the form itself must not scroll: its scroll size is set to one
    // pixel and its bars are hidden.
    SetScrollSizes(MM_TEXT, CSize(1, 1));
    ShowScrollBar(SB_BOTH, FALSE);
    layout();
}

// Passes the keyboard on to the table, so that keys work there without a click first.
void CompareMethodsWindow::OnSetFocus(CWnd* pOldWnd)
{
    if (m_table != nullptr && m_table->m_hWnd != nullptr)
        m_table->SetFocus();
    else
        ModalFormView::OnSetFocus(pOldWnd);
}

// Stretches the placeholder over the form, then fits the table to the placeholder's client area,
// which leaves its border visible. With a form of 800 by 500 and a border of one pixel, the table
// gets 798 by 498.
void CompareMethodsWindow::layout()
{
    CWnd* placeholder = GetDlgItem(IDC_COMPARE_METHODS_TABLE);
    if (m_table == nullptr || m_table->m_hWnd == nullptr || placeholder == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    placeholder->MoveWindow(0, 0, client.Width(), client.Height());
    CRect inside;
    placeholder->GetClientRect(&inside);
    m_table->MoveWindow(inside);
}

void CompareMethodsWindow::storePositions()
{
    if (CFrameWnd* frame = GetParentFrame())
        Pref::StoreWindowPositions(frame, kAllPositions, CompareMethodsTableView::kLayoutName);
}

// Positions are stored before the base class goes on with closing, while the frame still has them.
// OnCancel does the same for the other way out.
LRESULT CompareMethodsWindow::OnFrameCloseRequest(WPARAM wParam, LPARAM lParam)
{
    storePositions();
    return ModalFormView::OnFrameCloseRequest(wParam, lParam);
}

void CompareMethodsWindow::OnCancel()
{
    storePositions();
    ModalFormView::OnCancel();
}

// Posts the same message as Escape does in the frame, so both take one way out.
void CompareMethodsWindow::OnClose()
{
    if (CFrameWnd* frame = GetParentFrame())
        frame->PostMessage(WM_CLOSE);
}

void CompareMethodsWindow::OnPrint()
{
    if (m_table != nullptr)
        m_table->PrintList();
}

void CompareMethodsWindow::OnToggleAll()
{
    if (m_table != nullptr)
        m_table->ToggleAll();
}

void CompareMethodsWindow::OnToggleHighlight()
{
    if (m_table != nullptr)
        m_table->ToggleHighlight();
}

void CompareMethodsWindow::OnFind()
{
    if (m_table != nullptr)
        m_table->ShowFindDialog();
}

// Bound to ID_EDIT_FIND; the dialog that sets the search text is opened by ID_COMPARE_FIND.
void CompareMethodsWindow::OnFindNext()
{
    if (m_table != nullptr)
        m_table->FindNext();
}

void CompareMethodsWindow::OnClearFound()
{
    if (m_table != nullptr)
        m_table->ClearFound();
}

// The returned status can be dropped, since StoreLayout has already reported a failure.
void CompareMethodsWindow::OnStoreLayout()
{
    if (m_table != nullptr)
        m_table->StoreLayout();
}

void CompareMethodsWindow::OnUpdatePrint(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_table != nullptr && m_table->Table().NumRows() > 0 && m_table->Table().NumCols() > 0);
}

void CompareMethodsWindow::OnUpdateToggleAll(CCmdUI* pCmdUI)
{
    // The first text is the one offered while all settings are shown, so the item names the state
    // a click leads to.
    if (m_table != nullptr)
        showToggle(*pCmdUI, m_table->ShowsAll(), IDS_COMPARE_SHOW_DIFFERENCES, IDS_COMPARE_SHOW_ALL);
}

void CompareMethodsWindow::OnUpdateToggleHighlight(CCmdUI* pCmdUI)
{
    if (m_table != nullptr)
        showToggle(*pCmdUI, m_table->Highlights(), IDS_COMPARE_HIGHLIGHT_OFF, IDS_COMPARE_HIGHLIGHT_ON);
}

// Available only while the search marks all matches.
void CompareMethodsWindow::OnUpdateClearFound(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_table != nullptr && m_table->Search().markAll);
}
