/*
 * Lets the user view and change the points of the current calibration curve, for LC and GPC alike.
 * The table works on row copies owned by this view; an edit goes into a copy, is written back to
 * the curve and is followed by a refit, while appending, inserting and pasting change the curve
 * first and then rebuild the copies. Rows and points are therefore kept in the same order, and a
 * table row is matched to its point through the address of its record. Selection travels both ways
 * as document hints, with a flag that stops the view from answering its own changes.
 */
#include "CIPTableView.h"

#include "CalibGpcPoint.h"
#include "CalibWindowState.h"
#include "FullCalPointDialog.h"
#include "ReviewTableDefs.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CMDIChildWnd.h>
#include <framework/ui/windows/CMDIFrameWnd.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Calib.h>
#include <model/data/ModelDb.h>
#include <model/data/ProcMethGPC.h>
#include <resources/Resources.h>
#include <resources/calibwindow_ids.h>
#include <resources/common_ids.h>
#include <resources/projectpopups_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <views/TableClipboard.h>

#include <algorithm>

IMPLEMENT_DYNCREATE(CIPTableView, TableView)

namespace {

constexpr int kCipAmountField = 31533;
constexpr int kCipResponseField = 31534;

// The columns a conventional GPC calibration (kind 1) has no use for: the standards' viscosity values.
constexpr int kCipViscosityFields[] = {CalPointGPC::kKField,         CalPointGPC::kAlphaField,
                                       CalPointGPC::kViscosityField, CalPointGPC::kHvField,
                                       CalPointGPC::kLogHvField,     CalPointGPC::kViscosityIncludedField};

// The field of a point's amount (a GPC point's molar mass) and of its response (its retention time).
int cipAmountField(bool gpc)
{
    return gpc ? CalPointGPC::kMolarMassField : kCipAmountField;
}

// Must stay paired with cipAmountField: editing, pasting and the clipboard test all identify a
// point's values through these functions, so that one code path serves both kinds of calibration.
int cipResponseField(bool gpc)
{
    return gpc ? CalPointGPC::kRetentionTimeField : kCipResponseField;
}

// Fields the user never types: how the point came about and what the fit makes of it. A measured
// response is the standard's; a point made by hand has only the response typed for it. `gpcKind` is the
// GPC method's calibration kind, 0 for an LC calibration.
bool isPointFieldReadOnly(int fieldId, const CalPoint& point, int gpcKind)
{
    // The kind doubles as the LC or GPC switch, since 0 stands for LC.
    const bool gpc = gpcKind != 0;
    // Tested before the rest because the answer depends on the point and not on the field alone:
    // with manual 0 the response is locked, with manual 1 it can be typed.
    if (fieldId == cipResponseField(gpc))
        return point.manual == 0;
    if (fieldId == cipAmountField(gpc) || fieldId == CalPointLC::kIncludedField)
        return false;
    if (!gpc)
        return true;
    switch (fieldId) {
    case CalPointGPC::kRetentionVolumeField:
    case CalPointGPC::kViscosityIncludedField:
        return false;
    // The viscosity values can be typed for any GPC kind but 1. For kind 1 reload also hides their
    // columns.
    case CalPointGPC::kViscosityField:
    case CalPointGPC::kKField:
    case CalPointGPC::kAlphaField:
        return gpcKind == 1;
    default:
        return true;
    }
}

// What a pasted point takes of a copied row: its amount, response and whether it is fitted.
int cipPastedField(int fieldId, bool gpc)
{
    // Returns 0 for a column that is not taken over, which PasteRows skips. A copied row may thus
    // carry more columns than a new point accepts.
    return fieldId == cipAmountField(gpc) || fieldId == cipResponseField(gpc) ||
                   fieldId == CalPointLC::kIncludedField
               ? fieldId
               : 0;
}

// The GPC method's calibration kind, 0 for an LC calibration.
int cipGpcKind(const ReviewDoc& doc)
{
    const ProcMethGPC* method = calibwindow::GpcMethod(doc);
    return method != nullptr ? method->calibrationKind : 0;
}

// Whether the clipboard holds rows copied from a table that give points their amounts.
bool cipClipboardHasPoints(bool gpc)
{
    std::vector<int> fields;
    std::vector<std::vector<CString>> rows;
    // The amount column is the one that must be there; response and inclusion may be missing.
    // PasteRows makes the same test again, because it can be reached without this menu check.
    return TableClipboard::ReadClipboardRows(fields, rows) && !rows.empty() &&
           std::find(fields.begin(), fields.end(), cipAmountField(gpc)) != fields.end();
}

} // namespace

CIPTableView::CIPTableView() = default;
CIPTableView::~CIPTableView() = default;

ReviewDoc* CIPTableView::document() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

void CIPTableView::OnInitialUpdate()
{
    TableView::OnInitialUpdate();
    Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS | TableInteractor::TBS_GRID |
                      TableInteractor::TBS_DELETE | TableInteractor::TBS_EDIT | TableInteractor::TBS_MULTISELECT |
                      TableInteractor::TBS_ROWSELECT);
    reload();
}

// Rebuilds everything from the curve. The order matters: the table lets go of its records first,
// then the copies are freed, then columns are bound and new copies are handed over. Freeing m_rows
// while the table still had rows would leave it with dangling pointers.
void CIPTableView::reload()
{
    ReviewDoc* doc = document();
    if (doc == nullptr)
        return;
    // Clearing the selection may call RowSelected or RowDeselected, which would otherwise tell the
    // other views that the user had dropped the point.
    m_bSelecting = true;
    Table().ClearSelected(false, TableInteractor::kProgramReason);
    Table().RemoveAllRows();
    m_bSelecting = false;
    m_rows.clear();
    // Deleted rows were kept alive for the table's sake; with the table emptied above they can be
    // freed.
    m_deleted.clear();
    reviewtables::Bind(Table(), *doc,
                       calibwindow::IsGpc(*doc) ? "ReviewCalGpcIndPtTableDefs" : "ReviewCalLcIndPtTableDefs");
    const int gpcKind = cipGpcKind(*doc);
    // A calibration of kind 1 hides these columns, any other GPC kind shows them. Both cases are
    // set explicitly, so a switch from kind 1 to another brings the columns back.
    if (gpcKind != 0)
        for (int field : kCipViscosityFields)
            Table().ShowCol(field, gpcKind != 1);
    std::vector<void*> records;
    if (const CalCurve* curve = calibwindow::CurrentCurve(*doc))
        for (const CalPoint& point : curve->points) {
            // Every row is a CalPointGPC, even for an LC curve, so m_rows needs one type only. The
            // assignment through CalPoint& copies the shared part and leaves the members
            // CalPointGPC adds at their defaults.
            auto row = std::make_unique<CalPointGPC>();
            static_cast<CalPoint&>(*row) = point;
            // The raw pointer is taken before the move. It stays valid as m_rows grows, because
            // the vector moves the owning pointers and not the points themselves.
            records.push_back(row.get());
            m_rows.push_back(std::move(row));
        }
    Table().SetRows(std::move(records));
    Invalidate();
}

// Compares record addresses instead of using the row number, so the answer holds even if the table
// shows its rows in another order than the curve's. Gives -1 for a row whose record is not in
// m_rows, and callers must check for that before indexing.
int CIPTableView::pointIndexOfRow(int row)
{
    const void* record = Table().GetRow(row);
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].get() == record)
            return int(i);
    return -1;
}

void CIPTableView::OnUpdate(CView*, uint32_t lHint, CObject* pHint)
{
    ReviewDoc* doc = document();
    if (doc == nullptr || GetSafeHwnd() == nullptr)
        return;
    if (auto* curve = reviewhint::kCurve.Read(lHint, pHint)) {
        if (curve->value == doc->m_pCurve)
            reload();
        else
            doc->m_bCurveStale = 0;
    } else if (lHint == reviewhint::kCurve || lHint == reviewhint::kCalibration) {
        reload();
    } else if (lHint == reviewhint::kCalPointSelected) {
        const auto* point = reviewhint::kCalPointSelected.Read(lHint, pHint);
        // A hint without a point arrives as null and only clears the selection.
        selectPoint(point != nullptr ? point->value : nullptr);
    } else if (auto* query = reviewhint::kCommitCalibrationPoints.Read(lHint, pHint)) {
        // The asker reads the answer from the hint's own value. It is set to 0 on refusal and
        // otherwise left alone, so that a refusal by another view is not overwritten.
        if (!CanLeave())
            query->value = 0;
    }
}

// Finds the point by address, so the caller must pass an element of the current curve's own
// points; a copy with equal values matches nothing. A null point, or no curve, leaves the
// selection empty.
void CIPTableView::selectPoint(const CalPoint* point)
{
    ReviewDoc* doc = document();
    const CalCurve* curve = doc != nullptr ? calibwindow::CurrentCurve(*doc) : nullptr;
    // Held over the whole search, since both ClearSelected and SelectRow can trigger the handlers
    // that would send the hint back out.
    m_bSelecting = true;
    Table().ClearSelected(true, TableInteractor::kProgramReason);
    for (std::size_t index = 0; curve != nullptr && point != nullptr && index < curve->points.size() &&
                                index < m_rows.size();
         ++index) {
        if (&curve->points[index] != point)
            continue;
        for (int row = 0; row < Table().NumRows(); ++row)
            if (Table().GetRow(row) == m_rows[index].get()) {
                Table().SelectRow(nullptr, row, true, TableInteractor::kProgramReason);
                Table().MakeRowVisible(row);
            }
    }
    m_bSelecting = false;
}

void CIPTableView::RowSelected(int)
{
    ReviewDoc* doc = document();
    const std::vector<int> selected = Table().GetSelectedRows();
    // Just a single selected row is announced, because the hint carries one point. With several
    // rows selected the other views keep what they had.
    if (m_bSelecting || doc == nullptr || selected.size() != 1)
        return;
    const CalCurve* curve = calibwindow::CurrentCurve(*doc);
    const int index = pointIndexOfRow(selected.front());
    // The hint carries the address of the curve's point and not of the row copy, as receivers
    // compare it with the curve's points. Passing this as sender leaves this view out of the
    // update.
    if (curve != nullptr && index >= 0 && index < int(curve->points.size()))
        doc->UpdateAllViews(this, reviewhint::kCalPointSelected, &curve->points[std::size_t(index)]);
}

// Dropping rows can end in three ways: none left announces no point, one left announces that point
// as if it had just been chosen, and two or more left announce nothing.
void CIPTableView::RowDeselected(int)
{
    ReviewDoc* doc = document();
    if (m_bSelecting || doc == nullptr)
        return;
    const std::vector<int> selected = Table().GetSelectedRows();
    if (selected.empty())
        doc->UpdateAllViews(this, reviewhint::kCalPointSelected, static_cast<const CalPoint*>(nullptr));
    else if (selected.size() == 1)
        RowSelected(selected.front());
}

// The index is checked before the last test, which uses it to reach into m_rows. The right to edit
// is asked each time, so a right that changes takes effect without a reload.
bool CIPTableView::OkToEditCell(int fieldId, int row)
{
    const ReviewDoc* doc = document();
    const int index = pointIndexOfRow(row);
    return doc != nullptr && calibwindow::CurrentCurve(*doc) != nullptr && calibwindow::MayEditPoints() &&
           index >= 0 && !isPointFieldReadOnly(fieldId, *m_rows[std::size_t(index)], cipGpcKind(*doc));
}

// The new value is already in the row copy when this runs. Dependent values are derived first,
// then the origin is dropped if needed, then the copy replaces the curve's point, and only then is
// the curve fitted, so that the fit sees the finished point.
void CIPTableView::CellChangedUpdate(int fieldId, int row)
{
    ReviewDoc* doc = document();
    CalCurve* curve = doc != nullptr ? calibwindow::CurrentCurve(*doc) : nullptr;
    const int index = pointIndexOfRow(row);
    if (curve == nullptr || index < 0 || index >= int(curve->points.size()))
        return;
    CalPointGPC& edited = *m_rows[std::size_t(index)];
    // Needs the method's flow rate, so it is skipped where there is no GPC method.
    if (const ProcMethGPC* method = calibwindow::GpcMethod(*doc))
        calibgpc::DeriveFromEdit(edited, fieldId, method->flowRate);
    // A changed value no longer is what the standard's result gave; leaving a point out of a fit is not
    // a change of the point.
    if (calibgpc::EditMakesManual(fieldId) && edited.manual == 0) {
        edited.manual = 1;
        edited.resultId = GetNULL_IDENT();
        edited.chromId = GetNULL_IDENT();
        edited.detached = false;
    }
    curve->points[std::size_t(index)] = edited;
    Table().InvalidateRow(row);
    calibwindow::RefitCurrentCurve(*doc, this);
    // The fit's figures of the rows come from the refitted curve.
    Table().InvalidateAllRows();
}

// Despite its name this carries out the deletion as well: the point leaves the curve here, and
// true lets the table drop its row.
bool CIPTableView::OkToDeleteRow(int row)
{
    ReviewDoc* doc = document();
    CalCurve* curve = doc != nullptr ? calibwindow::CurrentCurve(*doc) : nullptr;
    const int index = pointIndexOfRow(row);
    if (curve == nullptr || !calibwindow::MayEditPoints() || index < 0 || index >= int(curve->points.size()))
        return false;
    curve->points.erase(curve->points.begin() + index);
    // The record is moved aside before its slot is erased, since erasing the slot would destroy a
    // point the table still refers to. Points and m_rows lose the same index, which keeps them in
    // step.
    m_deleted.push_back(std::move(m_rows[std::size_t(index)]));
    m_rows.erase(m_rows.begin() + index);
    // The table asks from the bottom up: the topmost selected row is the last of a multiple deletion, and
    // only then do the other views hear of the curve.
    const std::vector<int> selected = Table().GetSelectedRows();
    // With rows 2, 4 and 6 selected, the calls for 6 and 4 give false and the call for 2 gives
    // true. With nothing selected the deletion is a single one and counts as the last.
    const bool last = selected.empty() || row <= *std::min_element(selected.begin(), selected.end());
    calibwindow::RefitCurrentCurve(*doc, this, last);
    return true;
}

// With no edit open, CommitEdit is not called at all. A refused commit leaves the answer false,
// and callers should then stay where they are.
bool CIPTableView::CanLeave()
{
    if (!Table().IsEditing() || Table().CommitEdit())
        return true;
    CFrameWnd* frame = GetParentFrame();
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (frame != nullptr && main != nullptr && main->MDIGetActive() != frame) {
        // Activating the frame can move the keyboard focus, so the focused window is remembered
        // and given the focus back afterwards.
        CWnd* focus = CWnd::GetFocus();
        frame->ActivateFrame(SW_SHOWMAXIMIZED);
        if (focus != nullptr)
            focus->SetFocus();
    }
    return false;
}

void CIPTableView::ExecutePopupMenu(CPoint screenPoint)
{
    ReviewDoc* doc = document();
    const CalCurve* curve = doc != nullptr ? calibwindow::CurrentCurve(*doc) : nullptr;
    CMenu resource;
    // The submenu belongs to the loaded resource, so resource has to stay in scope as long as
    // items is read.
    const CMenu* items = resource.LoadMenu(IDR_CALIB_POINT_TABLE_POPUP) ? resource.GetSubMenu(0) : nullptr;
    if (curve == nullptr || curve->points.empty() || items == nullptr)
        return;
    CMenu popup;
    popup.CreatePopupMenu();
    for (UINT i = 0; i < items->GetMenuItemCount(); ++i) {
        const UINT id = items->GetMenuItemID(int(i));
        CString text;
        items->GetMenuString(i, text, MF_BYPOSITION);
        // A separator reports the id 0, which is how it is told apart from a command here.
        popup.AppendMenu(id == 0 ? MF_SEPARATOR : MF_STRING, id, text);
    }
    const bool may = calibwindow::MayEditPoints();
    const std::vector<int> selected = Table().GetSelectedRows();
    const auto enable = [&popup](UINT id, bool on) {
        popup.EnableMenuItem(id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    enable(ID_CALIB_POINT_APPEND, may);
    enable(ID_CALIB_POINT_INSERT, may && selected.size() == 1);
    enable(ID_TABLE_DELETE_ROWS, may && !selected.empty());
    enable(ID_EDIT_CUT, may && !selected.empty());
    enable(ID_EDIT_PASTE, may && cipClipboardHasPoints(calibwindow::IsGpc(*doc)));
    // With these flags the choice comes back as the return value and no command message is sent,
    // so it must be passed on by hand. The value is 0 when the menu is dismissed.
    const int chosen = popup.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, screenPoint.x,
                                            screenPoint.y, this);
    if (chosen > 0)
        ExecutePointCommand(UINT(chosen));
}

bool CIPTableView::ExecutePointCommand(UINT command)
{
    ReviewDoc* doc = document();
    CalCurve* curve = doc != nullptr ? calibwindow::CurrentCurve(*doc) : nullptr;
    // The menu's greying is not relied on: a command can arrive by another way, so a missing curve
    // or a busy document is refused here too.
    if (curve == nullptr || doc->m_bBusy != 0)
        return false;
    const std::vector<int> selected = Table().GetSelectedRows();
    switch (command) {
    case ID_CALIB_POINT_INFORMATION: {
        FullCalPointDialog dialog(doc, curve, calibwindow::IsGpc(*doc), this);
        dialog.DoModal();
        return true;
    }
    case ID_CALIB_POINT_APPEND:
        return addPoint(int(curve->points.size()));
    case ID_CALIB_POINT_INSERT:
        // If the row has no point the index is -1, which addPoint refuses.
        return selected.size() == 1 && addPoint(pointIndexOfRow(selected.front()));
    case ID_TABLE_DELETE_ROWS:
        return Table().DeleteSelRows() > 0;
    case ID_EDIT_CUT:
        // The points go only once they are on the clipboard.
        return calibwindow::MayEditPoints() && !selected.empty() && CopyToClipboard() &&
               Table().DeleteSelRows() > 0;
    case ID_EDIT_COPY:
        return CopyToClipboard();
    case ID_EDIT_PASTE:
        return PasteFromClipboard();
    default:
        return false;
    }
}

int CIPTableView::newPointIndex(const CalCurve& curve)
{
    const std::vector<int> selected = Table().GetSelectedRows();
    const int index = selected.size() == 1 ? pointIndexOfRow(selected.front()) : -1;
    // A selected row without a point counts as no selection, so the new points go to the end.
    return index >= 0 ? index : int(curve.points.size());
}

// All rows are converted into a separate list before the curve is touched. A refused cell
// therefore leaves the curve, its fit and the table as they were.
bool CIPTableView::PasteRows(const std::vector<int>& fieldIds, const std::vector<std::vector<CString>>& rows)
{
    ReviewDoc* doc = document();
    CalCurve* curve = doc != nullptr ? calibwindow::CurrentCurve(*doc) : nullptr;
    const bool gpc = doc != nullptr && calibwindow::IsGpc(*doc);
    if (curve == nullptr || doc->m_bBusy != 0 || !calibwindow::MayEditPoints() || rows.empty() ||
        std::find(fieldIds.begin(), fieldIds.end(), cipAmountField(gpc)) == fieldIds.end())
        return false;
    const FieldDefs& defs = gpc ? CalPointGPC::GetFieldDefs() : CalPointLC::GetFieldDefs();
    std::vector<CalPoint> pasted;
    for (const std::vector<CString>& cells : rows) {
        CalPointGPC point;
        point.manual = 1;
        // Stops at the shorter of the two lists, so a row with missing cells at its end keeps the
        // defaults for them.
        for (std::size_t column = 0; column < fieldIds.size() && column < cells.size(); ++column) {
            const int taken = cipPastedField(fieldIds[column], gpc);
            const FieldDef* def = taken != 0 ? defs.GetDef(taken) : nullptr;
            CString message;
            if (def != nullptr && def->Set(&point, cells[column], true, message) != 0) {
                // The message counts rows from 1: if the third row fails, two points are in the
                // list and the message names row 3.
                AfxMessageBox(Resources::format(IDS_CALIB_PASTE_REFUSED, int(pasted.size()) + 1, message),
                              MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
        }
        pasted.push_back(point);
    }
    // Must be read before reload, which clears the selection it depends on.
    const int index = newPointIndex(*curve);
    curve->points.insert(curve->points.begin() + index, pasted.begin(), pasted.end());
    calibwindow::RefitCurrentCurve(*doc, this);
    reload();
    // Selects what was pasted. With three points pasted at index 2, the rows of points 2, 3 and 4
    // are selected.
    for (int row = 0; row < Table().NumRows(); ++row)
        if (const int point = pointIndexOfRow(row); point >= index && point < index + int(pasted.size()))
            Table().SelectRow(nullptr, row, true, TableInteractor::kProgramReason);
    return true;
}

bool CIPTableView::addPoint(int index)
{
    ReviewDoc* doc = document();
    CalCurve* curve = doc != nullptr ? calibwindow::CurrentCurve(*doc) : nullptr;
    // An index equal to the number of points is valid and means appending, hence the comparison
    // with > and not >=.
    if (curve == nullptr || !calibwindow::MayEditPoints() || index < 0 || index > int(curve->points.size()))
        return false;
    CalPoint point;
    // Being manual also unlocks the response cell in isPointFieldReadOnly, so the user can type
    // both values of the new point.
    point.manual = 1;
    curve->points.insert(curve->points.begin() + index, point);
    calibwindow::RefitCurrentCurve(*doc, this);
    reload();
    // The row is looked up after reload because all records were replaced there. The edit is
    // opened last, on a row that is selected and in view.
    for (int row = 0; row < Table().NumRows(); ++row)
        if (pointIndexOfRow(row) == index) {
            Table().SelectRow(nullptr, row, true, TableInteractor::kProgramReason);
            Table().MakeRowVisible(row);
            Table().EditCell(row, cipAmountField(calibwindow::IsGpc(*doc)));
        }
    return true;
}
