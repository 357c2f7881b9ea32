/*
 * Carries the report editor's commands to state that outlives the single view and then tells the
 * views about it. Mode, zoom and margins are written to ReportEditorState first, and the document
 * then updates its views with a hint that says what kind of change it was. Undo and redo travel as
 * hints too; the undo stacks are only read here, to name the edit in the command text. Copying
 * takes the selection from the virtual GetSelection, packs it with GroupClipboard and puts it on
 * the clipboard, and ReadClipboard takes the same path back.
 */
#include "CRptVw.h"

#include "CPSManageDefaults.h"
#include "CRptDoc.h"
#include "CUndoObj.h"
#include "GroupClipboard.h"
#include "ReportHints.h"
#include "ReportWindowRecord.h"
#include "RptPropSheet.h"
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/COleDataSource.h>
#include <framework/ui/clipboard/GlobalMemory.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/Input.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/framework_ids.h>
#include <resources/report_ids.h>

// In the map below, mode and zoom commands go through lambdas because their shared handlers need
// the command id, which a plain command handler isn't given. Copy and cut each have two ids bound
// to the same handlers, so both ids are enabled and disabled together.
IMPLEMENT_DYNAMIC(CRptVw, CScrollView)

BEGIN_MESSAGE_MAP(CRptVw, CScrollView)
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_COMMAND(ID_LAYOUT_BODY, [](CRptVw* v) { v->OnModeCommand(ID_LAYOUT_BODY); })
ON_COMMAND(ID_LAYOUT_HEADER, [](CRptVw* v) { v->OnModeCommand(ID_LAYOUT_HEADER); })
ON_COMMAND(ID_LAYOUT_SECOND_HEADER, [](CRptVw* v) { v->OnModeCommand(ID_LAYOUT_SECOND_HEADER); })
ON_COMMAND(ID_LAYOUT_JUMP, [](CRptVw* v) { v->OnModeCommand(ID_LAYOUT_JUMP); })
ON_UPDATE_COMMAND_UI(ID_LAYOUT_BODY, &CRptVw::OnUpdateModeCommand)
ON_UPDATE_COMMAND_UI(ID_LAYOUT_HEADER, &CRptVw::OnUpdateModeCommand)
ON_UPDATE_COMMAND_UI(ID_LAYOUT_SECOND_HEADER, &CRptVw::OnUpdateModeCommand)
ON_UPDATE_COMMAND_UI(ID_LAYOUT_JUMP, &CRptVw::OnUpdateModeCommand)
ON_COMMAND(ID_REPORT_ZOOM_200, [](CRptVw* v) { v->OnZoomCommand(ID_REPORT_ZOOM_200); })
ON_COMMAND(ID_REPORT_ZOOM_150, [](CRptVw* v) { v->OnZoomCommand(ID_REPORT_ZOOM_150); })
ON_COMMAND(ID_REPORT_ZOOM_100, [](CRptVw* v) { v->OnZoomCommand(ID_REPORT_ZOOM_100); })
ON_COMMAND(ID_REPORT_ZOOM_75, [](CRptVw* v) { v->OnZoomCommand(ID_REPORT_ZOOM_75); })
ON_COMMAND(ID_REPORT_ZOOM_50, [](CRptVw* v) { v->OnZoomCommand(ID_REPORT_ZOOM_50); })
ON_UPDATE_COMMAND_UI(ID_REPORT_ZOOM_200, &CRptVw::OnUpdateZoomCommand)
ON_UPDATE_COMMAND_UI(ID_REPORT_ZOOM_150, &CRptVw::OnUpdateZoomCommand)
ON_UPDATE_COMMAND_UI(ID_REPORT_ZOOM_100, &CRptVw::OnUpdateZoomCommand)
ON_UPDATE_COMMAND_UI(ID_REPORT_ZOOM_75, &CRptVw::OnUpdateZoomCommand)
ON_UPDATE_COMMAND_UI(ID_REPORT_ZOOM_50, &CRptVw::OnUpdateZoomCommand)
ON_COMMAND(ID_LAYOUT_MARGINS, &CRptVw::OnMargins)
ON_UPDATE_COMMAND_UI(ID_LAYOUT_MARGINS, &CRptVw::OnUpdateMargins)
ON_COMMAND(ID_EDIT_UNDO, &CRptVw::OnUndo)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CRptVw::OnUpdateUndo)
ON_COMMAND(ID_EDIT_REDO, &CRptVw::OnRedo)
ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CRptVw::OnUpdateRedo)
ON_COMMAND(ID_EDIT_COPY, &CRptVw::OnCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CRptVw::OnUpdateCopy)
ON_COMMAND(ID_EDIT_CUT, &CRptVw::OnCut)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CRptVw::OnUpdateCut)
ON_COMMAND(ID_REPORT_COPY, &CRptVw::OnCopy)
ON_UPDATE_COMMAND_UI(ID_REPORT_COPY, &CRptVw::OnUpdateCopy)
ON_COMMAND(ID_REPORT_CUT, &CRptVw::OnCut)
ON_UPDATE_COMMAND_UI(ID_REPORT_CUT, &CRptVw::OnUpdateCut)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CRptVw::OnUpdateReportOnly)
ON_UPDATE_COMMAND_UI(ID_REPORT_COPY_AREA, &CRptVw::OnUpdateReportOnly)
ON_UPDATE_COMMAND_UI(ID_REPORT_PREV_ENTRY, &CRptVw::OnUpdateReportOnly)
ON_UPDATE_COMMAND_UI(ID_REPORT_NEXT_ENTRY, &CRptVw::OnUpdateReportOnly)
ON_UPDATE_COMMAND_UI(ID_REPORT_DELETE_ANNOTATIONS, &CRptVw::OnUpdateReportOnly)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, &CRptVw::OnUpdateReportOnly)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, &CRptVw::OnUpdateReportOnly)
ON_COMMAND(ID_LAYOUT_SNAP, &CRptVw::OnSnapSettings)
ON_UPDATE_COMMAND_UI(ID_LAYOUT_SNAP, &CRptVw::OnUpdateAlways)
ON_COMMAND(ID_LAYOUT_DEFAULTS, &CRptVw::ShowDefaults)
ON_UPDATE_COMMAND_UI(ID_LAYOUT_DEFAULTS, &CRptVw::OnUpdateDefaults)
ON_COMMAND(ID_FILE_NEW, [](CRptVw* v) { v->NewItem(); })
ON_UPDATE_COMMAND_UI(ID_FILE_NEW, &CRptVw::OnUpdateNew)
END_MESSAGE_MAP()

namespace {

constexpr int kMethodEditRight = 41;

// Must stay in the same order as kZooms, because the zoom handlers find a command here and use its
// index there: ID_REPORT_ZOOM_75 is entry 3, and kZooms[3] is 0.75.
const UINT kEditorZoomCommands[] = {ID_REPORT_ZOOM_200, ID_REPORT_ZOOM_150, ID_REPORT_ZOOM_100, ID_REPORT_ZOOM_75,
                              ID_REPORT_ZOOM_50};

} // namespace

CRptVw::CRptVw() = default;
CRptVw::~CRptVw() = default;

// Null when the view has no document or one of another class, so callers test the result before
// using it.
CRptDoc* CRptVw::report() const
{
    return dynamic_cast<CRptDoc*>(GetDocument());
}

// A missing report document counts as locked, so HasEditRight is false in that case without a
// check of its own.
bool CRptVw::IsMethodLocked() const
{
    const CRptDoc* document = report();
    return document == nullptr || document->GetMethod().IsLocked();
}

// Without a project context the method counts as protected. With one, the privilege is asked for
// only when a project exists and its methodProtection is on; in the other cases the user needs no
// special right.
bool CRptVw::MethodProtectedFromUser() const
{
    const ProjectContext* context = ProjectContext::Current();
    if (context == nullptr)
        return true;
    const ProjectBase* project = context->GetProject();
    return project != nullptr && project->methodProtection && !context->UserHasPrivilege(kMethodEditRight);
}

bool CRptVw::HasEditRight() const
{
    return ProjectContext::Current() != nullptr && !IsMethodLocked() && !MethodProtectedFromUser();
}

bool CRptVw::CanCopy() const
{
    std::vector<RptGrp> groups;
    GetSelection(groups);
    return !groups.empty();
}

// Tests only that the group format is present, not which project the groups came from. That is
// decided when ReadClipboard unpacks them, so a true result here does not promise that reading
// will succeed.
bool CRptVw::CanPaste() const
{
    const CRptDoc* document = report();
    if (document == nullptr || document->IsBusy() || !HasEditRight())
        return false;
    COleDataObject data;
    return data.AttachClipboard() && data.IsDataAvailable(RegisterClipboardFormat(kGroupListFormat));
}

// The base view has no selection and leaves the vector as it got it. CanCopy and CopyToClipboard
// pass an empty one, so both return false until a derived view overrides this.
void CRptVw::GetSelection(std::vector<RptGrp>&) const {}

// Looks at the newest record of the current mode's stack without taking it off. The text is
// emptied first, so a false return leaves no name from an earlier call.
bool CRptVw::GetUndoText(CString& text) const
{
    text.Empty();
    const CUndoObj* newest = ReportUndoStacks::Current().undo[ReportEditorState::Current().currentSection].Newest();
    if (newest == nullptr)
        return false;
    text = " " + CUndoObj::GetKindText(newest->kind);
    return true;
}

bool CRptVw::GetRedoText(CString& text) const
{
    text.Empty();
    const CUndoObj* newest = ReportUndoStacks::Current().redo[ReportEditorState::Current().currentSection].Newest();
    if (newest == nullptr)
        return false;
    text = " " + CUndoObj::GetKindText(newest->kind);
    return true;
}

bool CRptVw::CopyToClipboard()
{
    std::vector<RptGrp> groups;
    GetSelection(groups);
    const ProjectContext* context = ProjectContext::Current();
    if (groups.empty() || context == nullptr)
        return false;
    // The project name goes in with the groups because Unpack compares it with the name of the
    // project open at the time of reading.
    const QByteArray bytes = GroupClipboard::Pack(groups, context->ProjectName());
    // By the MFC convention the clipboard owns the source after SetClipboard, so it has to be on
    // the heap and must not be deleted here.
    auto* source = new COleDataSource;
    source->CacheGlobalData(RegisterClipboardFormat(kGroupListFormat),
                            GlobalFromBytes(bytes.constData(), size_t(bytes.size())));
    source->SetClipboard();
    return true;
}

// The vector is cleared before the first check, so each failing return leaves it empty: no
// document, a busy one, no project context, no data in the group format, or bytes that Unpack
// refuses.
bool CRptVw::ReadClipboard(std::vector<RptGrp>& groups) const
{
    groups.clear();
    const CRptDoc* document = report();
    const ProjectContext* context = ProjectContext::Current();
    if (document == nullptr || document->IsBusy() || context == nullptr)
        return false;
    COleDataObject data;
    if (!data.AttachClipboard())
        return false;
    std::unique_ptr<CMemFile> file = data.GetFileData(RegisterClipboardFormat(kGroupListFormat));
    if (!file)
        return false;
    const std::vector<uint8_t> bytes = file->Detach();
    return GroupClipboard::Unpack(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())),
                                  context->ProjectName(), groups);
}

void CRptVw::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_SHIFT)
        m_shiftDown = true;
    else if (nChar == VK_CONTROL)
        m_ctrlDown = true;
}

void CRptVw::OnKeyUp(UINT nChar, UINT, UINT)
{
    if (nChar == VK_SHIFT)
        m_shiftDown = false;
    else if (nChar == VK_CONTROL)
        m_ctrlDown = false;
}

// Choosing the current mode again returns early and spares the views an update. The mode is also
// the index into the undo and redo stacks, so a switch changes which edits Undo and Redo offer. It
// is stored before the hint goes out, since views that read the shared state during the update
// must find the new mode.
void CRptVw::SetEditMode(int mode)
{
    ReportEditorState& state = ReportEditorState::Current();
    if (state.currentSection == mode)
        return;
    state.currentSection = mode;
    if (CRptDoc* document = report())
        document->UpdateAllViews(nullptr, reporthint::kGeneratorDisplay);
}

// The body is mode 0, the header 1 and the second header 3. The jump command leaves the mode alone
// and only sends a hint; in mode 0 it does nothing, in line with OnUpdateModeCommand, which
// disables it there.
void CRptVw::OnModeCommand(UINT id)
{
    const int mode = ReportEditorState::Current().currentSection;
    switch (id) {
    case ID_LAYOUT_BODY:
        SetEditMode(0);
        break;
    case ID_LAYOUT_SECOND_HEADER:
        SetEditMode(3);
        break;
    case ID_LAYOUT_HEADER:
        SetEditMode(1);
        break;
    case ID_LAYOUT_JUMP:
        if (mode != 0)
            if (CRptDoc* document = report())
                document->UpdateAllViews(nullptr, reporthint::kJumpHeaderFooter);
        break;
    default:
        break;
    }
}

void CRptVw::OnUpdateModeCommand(CCmdUI* pCmdUI)
{
    const int mode = ReportEditorState::Current().currentSection;
    switch (pCmdUI->m_nID) {
    case ID_LAYOUT_BODY:
        pCmdUI->SetCheck(mode == 0);
        break;
    case ID_LAYOUT_SECOND_HEADER:
        pCmdUI->SetCheck(mode == 3);
        break;
    case ID_LAYOUT_HEADER:
        pCmdUI->SetCheck(mode == 1);
        break;
    case ID_LAYOUT_JUMP:
        pCmdUI->Enable(mode != 0);
        break;
    default:
        break;
    }
}

// The exact comparison of doubles works for values taken from kZooms, as OnZoomCommand passes
// them: the same entry compares equal, and picking the current zoom again causes no new layout.
void CRptVw::SetZoom(double zoom)
{
    ReportEditorState& state = ReportEditorState::Current();
    if (state.zoom == zoom)
        return;
    state.zoom = zoom;
    // The zoom hint carries the report's own zoom: the editor's views lay themselves out again instead.
    if (CRptDoc* document = report())
        document->UpdateAllViews(nullptr, reporthint::kLayout);
}

void CRptVw::OnZoomCommand(UINT id)
{
    for (size_t i = 0; i < std::size(kEditorZoomCommands); ++i)
        if (kEditorZoomCommands[i] == id)
            SetZoom(kZooms[i]);
}

// Checks the command whose kZooms entry equals the shared zoom. At a zoom that is not in the
// table, no command is checked.
void CRptVw::OnUpdateZoomCommand(CCmdUI* pCmdUI)
{
    for (size_t i = 0; i < std::size(kEditorZoomCommands); ++i)
        if (kEditorZoomCommands[i] == pCmdUI->m_nID)
            pCmdUI->SetCheck(ReportEditorState::Current().zoom == kZooms[i]);
}

void CRptVw::OnMargins()
{
    // A reference into the shared state, so the toggle takes effect before the views are updated.
    // Any nonzero value counts as on and becomes 0.
    int& margins = ReportEditorState::Current().showMargins;
    margins = margins != 0 ? 0 : 1;
    if (CRptDoc* document = report())
        document->UpdateAllViews(nullptr, 0);
}

void CRptVw::OnUpdateMargins(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(ReportEditorState::Current().showMargins != 0);
}

// Takes nothing off the stack itself: the replay is left to the views that handle the hint. The
// null sender means that no view is skipped, this one included.
void CRptVw::OnUndo()
{
    if (CRptDoc* document = report())
        document->UpdateAllViews(nullptr, reporthint::kUndo);
}

void CRptVw::OnUpdateUndo(CCmdUI* pCmdUI)
{
    CString text;
    // GetUndoText has to run before SetText, because it fills the text the command label is built
    // from.
    pCmdUI->Enable(GetUndoText(text));
    pCmdUI->SetText(Resources::format(IDS_LAYOUT_UNDO, text));
}

void CRptVw::OnRedo()
{
    if (CRptDoc* document = report())
        document->UpdateAllViews(nullptr, reporthint::kRedo);
}

void CRptVw::OnUpdateRedo(CCmdUI* pCmdUI)
{
    CString text;
    pCmdUI->Enable(GetRedoText(text));
    pCmdUI->SetText(Resources::format(IDS_LAYOUT_REDO, text));
}

void CRptVw::OnCopy()
{
    CopyToClipboard();
}

void CRptVw::OnUpdateCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanCopy());
}

void CRptVw::OnCut()
{
    CopyToClipboard();
    DeleteSelection();
}

void CRptVw::OnUpdateCut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanCut());
}

void CRptVw::OnSnapSettings()
{
    ShowMethodProperties(true);
}

void CRptVw::OnUpdateReportOnly(CCmdUI* pCmdUI)
{
    // The generated report's commands wait for the report (View > The Report).
    pCmdUI->Enable(FALSE);
}

void CRptVw::OnUpdateAlways(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

// The edit right is passed on rather than required: a user without it can still open the sheet if
// HasPagesForUser finds pages to show for that case.
void CRptVw::OnUpdateDefaults(CCmdUI* pCmdUI)
{
    const CRptDoc* document = report();
    pCmdUI->Enable(document != nullptr && !document->IsBusy() && CPSManageDefaults::HasPagesForUser(HasEditRight()));
}

void CRptVw::ShowDefaults()
{
    CRptDoc* document = report();
    if (document == nullptr || !CPSManageDefaults::HasPagesForUser(HasEditRight()))
        return;
    CPSManageDefaults sheet(this, *document, HasEditRight());
    sheet.DoModal();
    // Asked after the sheet has closed, whichever way it was closed, so the result of DoModal
    // plays no part in whether the trees are rebuilt.
    if (sheet.DefinitionsChanged())
        document->UpdateAllViews(nullptr, reporthint::kRebuildTrees);
}

// The sheet edits copies of the method and of the snap settings, so leaving it without applying
// changes neither. The result of DoModal is not needed, as the pages have already handed over what
// was applied. snapPage is passed through to the sheet; OnSnapSettings sets it.
void CRptVw::ShowMethodProperties(bool snapPage)
{
    CRptDoc* document = report();
    if (document == nullptr)
        return;
    RptMethod copy(document->GetMethod());
    SnapDef snap = SnapDef::Current();
    // OK and Apply hand the copies over themselves (each page's Apply).
    RptPropSheet sheet(*document, copy, snap, this, snapPage);
    sheet.DoModal();
}
