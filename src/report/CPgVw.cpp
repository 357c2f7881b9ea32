// The page view's document, hints and commands.
#include "CPgVw.h"

#include "CRptDoc.h"
#include "ReportHints.h"
#include "ReportWindowRecord.h"
#include <framework/ui/clipboard/COleDropTarget.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/ScrollBars.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/report_ids.h>

IMPLEMENT_DYNCREATE(CPgVw, CRptVw)

BEGIN_MESSAGE_MAP(CPgVw, CRptVw)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_CONTEXTMENU()
ON_WM_KEYDOWN()
ON_COMMAND(ID_EDIT_PASTE, &CPgVw::OnPaste)
ON_COMMAND(ID_REPORT_PASTE, &CPgVw::OnPaste)
ON_UPDATE_COMMAND_UI(ID_REPORT_PASTE, &CPgVw::OnUpdatePaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CPgVw::OnUpdatePaste)
ON_COMMAND(ID_EDIT_CLEAR, &CPgVw::OnDelete)
ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, &CPgVw::OnUpdateDelete)
ON_COMMAND_RANGE(ID_LAYOUT_ALIGN_LEFT, ID_LAYOUT_SAME_SIZE, &CPgVw::OnAlign)
ON_UPDATE_COMMAND_UI_RANGE(ID_LAYOUT_ALIGN_LEFT, ID_LAYOUT_SAME_SIZE, &CPgVw::OnUpdateAlign)
ON_COMMAND(ID_LAYOUT_PROPERTIES, &CPgVw::OnProperties)
ON_UPDATE_COMMAND_UI(ID_LAYOUT_PROPERTIES, &CPgVw::OnUpdateProperties)
END_MESSAGE_MAP()

namespace {

// Only the fields listed here count as page settings; the groups, for one, are left out.
// ApplyMethod returns early when this gives true and the snap grid is unchanged, so a new page
// setting has to be added here or changing it alone has no effect.
bool samePageSettings(const RptMethod& a, const RptMethod& b)
{
    return a.paper == b.paper && a.customWidth == b.customWidth && a.customHeight == b.customHeight &&
           a.marginLeft == b.marginLeft && a.marginRight == b.marginRight && a.marginTop == b.marginTop &&
           a.marginBottom == b.marginBottom && a.rotated == b.rotated && a.overrideOrientation == b.overrideOrientation &&
           a.orientationOverride == b.orientationOverride && a.overridePaper == b.overridePaper &&
           a.paperOverride == b.paperOverride && a.entryScope == b.entryScope &&
           a.useSecondHeaderFooter == b.useSecondHeaderFooter && a.signOffRequired == b.signOffRequired;
}

} // namespace

CPgVw::CPgVw() = default;

CPgVw::~CPgVw()
{
    // The stacks are reached through a shared Current() object that outlives the view, so the
    // steps recorded on this page are dropped with it.
    ReportUndoStacks::Current().Clear();
}

void CPgVw::OnInitialUpdate()
{
    CRptVw::OnInitialUpdate();
    CRptDoc* document = report();
    if (document == nullptr)
        return;
    // Until the editor exists, the methods here return early, and OnUpdate passes hints to the
    // base class. The callback holds the plain document pointer, so the editor must not report a
    // change once the document is gone.
    m_editor = std::make_unique<PageLayoutEditor>(document->GetMethod(), [document] {
        document->SetNeedsGeneration();
        document->SetModifiedFlag(TRUE);
    });
    CRect client;
    GetClientRect(&client);
    // OnSize ignores sizes that come before the editor is made, so the first one is read here. At
    // least 1 by 1 keeps a zero size out of the mapping.
    m_client = CSize(std::max(1, client.Width()), std::max(1, client.Height()));
    UpdateScrollSizes();
    RegisterDropTarget();
}

void CPgVw::OnSize(UINT nType, int cx, int cy)
{
    CRptVw::OnSize(nType, cx, cy);
    // A minimised window reports 0 by 0; the last usable size is kept then.
    if (cx > 0 && cy > 0 && m_editor) {
        m_client = CSize(cx, cy);
        UpdateScrollSizes();
    }
}

// The mapping is a snapshot of page width, zoom and client size. It must be rebuilt when one of
// them changes, before points are converted.
void CPgVw::UpdateMapping()
{
    if (m_editor)
        m_editor->SetMapping(
            PageMapping(m_editor->PageSize().cx, ReportEditorState::Current().zoom, m_client.cx, m_client.cy));
}

void CPgVw::UpdateScrollSizes()
{
    UpdateMapping();
    if (!m_editor)
        return;
    const CRect page = m_editor->PageRect();
    // Zoom 1 makes the page as wide as the window, and the height follows the page's proportions.
    // A client width of 800 at zoom 1.5 gives 1200; for a page of 2100 by 2970 the height is 1200
    // * 2970 / 2100 = 1697. The product is taken in 64 bits because it can pass the range of int.
    const int width = std::max(1, int(m_client.cx * ReportEditorState::Current().zoom));
    const int height = std::max(1, int(int64_t(width) * page.Height() / std::max(1, page.Width())));
    SetScrollSizes(MM_TEXT, CSize(width, height), sizeDefault, sizeDefault);
    Invalidate();
}

void CPgVw::RefreshRights()
{
    if (m_editor)
        m_editor->SetEditRight(HasEditRight());
}

void CPgVw::Refresh()
{
    Invalidate();
}

CPoint CPgVw::ToPage(CPoint client) const
{
    // With the view scrolled down by 300, client y 20 is page y 320; ToClient takes the same
    // offset off again.
    return client + CSize(GetDeviceScrollPosition().x, GetDeviceScrollPosition().y);
}

CPoint CPgVw::ToClient(CPoint page) const
{
    return page - CSize(GetDeviceScrollPosition().x, GetDeviceScrollPosition().y);
}

void CPgVw::GetSelection(std::vector<RptGrp>& groups) const
{
    // Without an editor the caller's list is emptied, not left as it was.
    groups = m_editor ? m_editor->CopySelection() : std::vector<RptGrp>{};
}

bool CPgVw::CanCut() const
{
    return HasEditRight() && CanCopy();
}

bool CPgVw::CanPaste() const
{
    return m_editor && CRptVw::CanPaste();
}

bool CPgVw::DeleteSelection()
{
    if (!m_editor)
        return false;
    RefreshRights();
    // The editor decides and answers with a code. Only kDeleted counts as success; results without
    // a case of their own return false with no message, and OnDelete answers false with a beep.
    switch (m_editor->DeleteSelection(IsMethodLocked(), MethodProtectedFromUser())) {
    case PageLayoutEditor::kMethodLocked:
        AfxMessageBox(IDS_LAYOUT_LOCKED, MB_ICONSTOP);
        return false;
    case PageLayoutEditor::kMethodProtected:
        AfxMessageBox(IDS_LAYOUT_PROTECTED, MB_ICONSTOP);
        return false;
    case PageLayoutEditor::kDeleted:
        Refresh();
        return true;
    default:
        return false;
    }
}

void CPgVw::Paste()
{
    CRptDoc* document = report();
    std::vector<RptGrp> groups;
    // The clipboard is read only after the editor and document are known to exist. A failed read
    // or an empty list leaves the page as it is.
    if (!m_editor || document == nullptr || !ReadClipboard(groups) || groups.empty())
        return;
    PlaceGroups(std::move(groups));
}

void CPgVw::PlaceGroups(std::vector<RptGrp> groups)
{
    if (!m_editor)
        return;
    RefreshRights();
    // The header and its footer share one page: new groups go to the header.
    const int area = m_editor->ModeAreas().front();
    // The list is moved into the editor, so it must not be used after this call.
    m_editor->AddGroupsAt(std::move(groups), area, m_editor->PlaceFor(area), true);
    Refresh();
}

void CPgVw::OnPaste()
{
    Paste();
}

void CPgVw::OnUpdatePaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanPaste());
}

void CPgVw::OnDelete()
{
    if (!DeleteSelection())
        MessageBeep(MB_OK);
}

void CPgVw::OnUpdateDelete(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_editor && !m_editor->Selected().empty());
}

void CPgVw::OnAlign(UINT id)
{
    if (!m_editor)
        return;
    RefreshRights();
    // The command's distance from ID_LAYOUT_ALIGN_LEFT is the Align value: the first id gives 0,
    // the next 1. The ids must stay consecutive and in the order of the enum.
    m_editor->AlignSelected(PageLayoutEditor::Align(id - ID_LAYOUT_ALIGN_LEFT));
    Refresh();
}

void CPgVw::OnUpdateAlign(CCmdUI* pCmdUI)
{
    const size_t selected = m_editor ? m_editor->Selected().size() : 0;
    // Centring works on a single group. The other commands relate groups to one another and need
    // two or more.
    pCmdUI->Enable(HasEditRight() && (pCmdUI->m_nID == ID_LAYOUT_CENTRE ? selected >= 1 : selected > 1));
}

void CPgVw::OnProperties()
{
    // The Return key calls this directly, without the update handler, so the selection is tested
    // here too.
    if (m_editor && m_editor->Selected().empty())
        ShowMethodProperties(false);
}

void CPgVw::OnUpdateProperties(CCmdUI* pCmdUI)
{
    // The page's settings; a group's own properties are edited in the group tree.
    const CRptDoc* document = report();
    pCmdUI->Enable(document != nullptr && document->IsIdle() && HasEditRight() && m_editor &&
                   m_editor->Selected().empty());
}

void CPgVw::ApplyMethod(const RptMethod& settings)
{
    if (!m_editor)
        return;
    // A snap grid being edited, when there is one, takes the place of the current one and is
    // applied together with the settings.
    const SnapDef* edited = ReportUndoStacks::Current().editedSnap;
    const SnapDef snap = edited != nullptr ? *edited : SnapDef::Current();
    if (samePageSettings(settings, m_editor->Method()) && snap == SnapDef::Current())
        return;
    // Compared before the call below, which replaces the method's old page size.
    const bool sizeChanged = settings.GetPageSize() != m_editor->Method().GetPageSize();
    m_editor->ApplyMethod(settings, snap, true);
    if (sizeChanged)
        UpdateScrollSizes();
    // This view is passed as the sender and so is skipped; it repaints itself below.
    if (CRptDoc* document = report())
        document->UpdateAllViews(this, 0);
    Refresh();
}

void CPgVw::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    CRptDoc* document = report();
    if (!m_editor || document == nullptr) {
        CRptVw::OnUpdate(pSender, lHint, pHint);
        return;
    }
    switch (lHint) {
    case reporthint::kZoom.code:
    case reporthint::kGeneratorDisplay.code:
    case reporthint::kLayout.code:
    case reporthint::kScrollSizes.code:
        UpdateScrollSizes();
        break;
    case reporthint::kJumpHeaderFooter.code: {
        // From the very top the view jumps to the foot; from anywhere else, even one line down, it
        // goes back to the top.
        const bool atTop = GetDeviceScrollPosition().y == 0;
        ScrollToDevicePosition(CPoint(0, atTop ? GetTotalSize().cy : 0));
        break;
    }
    case reporthint::kApplyMethod.code:
        // Read gives null when the hint carries no fitting object, and the object may itself hold
        // a null method; both are ignored.
        if (auto* method = reporthint::kApplyMethod.Read(lHint, pHint); method != nullptr && method->value != nullptr)
            ApplyMethod(*method->value);
        break;
    case reporthint::kDefaultFonts.code:
        if (auto* method = reporthint::kDefaultFonts.Read(lHint, pHint); method != nullptr && method->value != nullptr) {
            m_editor->ApplyFonts(*method->value);
            Refresh();
        }
        break;
    case reporthint::kLineDown.code:
        SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        break;
    case reporthint::kLineUp.code:
        SendMessage(WM_VSCROLL, SB_LINEUP, 0);
        break;
    case reporthint::kMethodLoaded.code:
        // The recorded steps belong to the method that was replaced, so they go before the editor
        // forgets its own state.
        ReportUndoStacks::Current().Clear();
        m_editor->Forget();
        UpdateScrollSizes();
        break;
    case reporthint::kUndo.code:
        RefreshRights();
        m_editor->Undo();
        // The step may have changed the page size, so the scroll range is worked out again; that
        // also repaints. Redo does the same.
        UpdateScrollSizes();
        break;
    case reporthint::kRedo.code:
        RefreshRights();
        m_editor->Redo();
        UpdateScrollSizes();
        break;
    case reporthint::kPlaceGroups.code:
        if (auto* groups = reporthint::kPlaceGroups.Read(lHint, pHint); groups != nullptr && !groups->value.empty())
            PlaceGroups(groups->value);
        break;
    case reporthint::kPassFocus.code:
        // OnKeyDown sends this when Tab runs past the last group. A hidden view does not take the
        // focus.
        if (pSender != this && IsWindowVisible()) {
            if (CFrameWnd* frame = GetParentFrame())
                frame->SetActiveView(this);
            SetFocus();
        }
        break;
    // Named here so that they do not fall to the default, which repaints.
    case reporthint::kRebuildTrees.code:
    case reporthint::kCurrentPage.code:
    case reporthint::kNewReport.code:
        break;
    default:
        Refresh();
        break;
    }
}
