/*
 * Shows the differences between two methods as a read-only table with a text search. Build lets
 * m_diffs make the rows and columns for the document's two ids, and the table then works on
 * pointers to those rows. Marking is not stored in the table: it asks IsDataFaulted and
 * IsDataHighlighted, which read m_highlight and the finder, so a change there only needs a redraw.
 * LoadLayout has to run before Build for a stored layout to take effect.
 */
#include "CompareMethodsTableView.h"

#include "CompareMethodsDoc.h"
#include "TablePrintJob.h"

#include <base/data/Pref.h>
#include <base/data/ProjectContext.h>
#include <base/ui/MPopupMenu.h>
#include <framework/core/CArchive.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/ModelStatus.h>
#include <resources/Resources.h>
#include <resources/audit_ids.h>
#include <resources/common_ids.h>

IMPLEMENT_DYNCREATE(CompareMethodsTableView, TableView)

BEGIN_MESSAGE_MAP(CompareMethodsTableView, TableView)
END_MESSAGE_MAP()

namespace {

// The layout record's format: the table layout, then what is shown and whether differences are marked.
constexpr qint32 kLayoutHighlightDefault = 1;

CString layoutOwner()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr ? context->ProjectName() : CString();
}

} // namespace

CompareMethodsTableView::CompareMethodsTableView()
{
    Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_GRID |
                      TableInteractor::TBS_ROWSELECT);
}

CompareMethodsTableView::~CompareMethodsTableView() = default;

// Reads into locals first and sets the members only at the end, so a record that breaks off
// partway leaves the defaults whole. The order of reading must match the order of writing in
// StoreLayout.
void CompareMethodsTableView::LoadLayout()
{
    Pref::Load(layoutOwner(), kLayoutName, [this](CArchive& ar) {
        DefTable layout;
        layout.Serialize(ar);
        qint32 showAll = 0;
        qint32 highlight = kLayoutHighlightDefault;
        ar >> showAll >> highlight;
        m_layout = layout;
        m_showAll = showAll != 0;
        m_highlight = highlight != 0;
    });
}

int CompareMethodsTableView::StoreLayout()
{
    // The table's present layout is written, not m_layout, so column changes made since loading
    // are kept.
    std::unique_ptr<CArchive> archive = Pref::CreateArchive(0, 0);
    DefTable layout = Table().GetDefTable();
    layout.Serialize(*archive);
    *archive << qint32(m_showAll ? 1 : 0) << qint32(m_highlight ? 1 : 0);
    const int rc = Pref::StorePref(layoutOwner(), kLayoutName, *archive);
    if (rc != 0) {
        const QString reason = ModelStatusText(rc);
        AfxMessageBoxFormat(IDS_COMPARE_LAYOUT_FAILED, MB_OK | MB_ICONEXCLAMATION, 0,
                            CString(reason.isEmpty() ? QString::number(rc) : reason));
    }
    return rc;
}

void CompareMethodsTableView::Build()
{
    auto* document = dynamic_cast<CompareMethodsDoc*>(GetDocument());
    if (document == nullptr)
        return;
    CWaitCursor wait;
    // The columns are made together with the rows, so the old ones are dropped first.
    m_columns.clear();
    m_diffs.CreateYourSelf(m_showAll, document->FirstId(), document->SecondId(), m_columns);
    Table().SetCols(m_columns);
    if (!m_layout.WaitingForColumns()) {
        m_layout.SetColumns(m_columns);
        Table().SetDefTable(m_layout);
    }
    showRows();
}

// The table points into m_diffs, so this must run again each time CreateYourSelf has remade the
// rows.
void CompareMethodsTableView::showRows()
{
    std::vector<void*> rows;
    rows.reserve(m_diffs.Rows().size());
    for (MethodDiffRow& row : m_diffs.Rows())
        rows.push_back(&row);
    Table().SetRows(std::move(rows));
}

void CompareMethodsTableView::redraw()
{
    CWaitCursor wait;
    Table().InvalidateAllRows();
}

// Switches between differences only and all settings, which means comparing the two methods again.
// The finder leaves its modes first, because its matches belong to the rows about to be replaced.
void CompareMethodsTableView::ToggleAll()
{
    m_finder.LeaveModes();
    m_showAll = !m_showAll;
    // The rows are made anew: a stored column layout applies again only when the window opens again.
    m_columns.clear();
    {
        CWaitCursor wait;
        auto* document = dynamic_cast<CompareMethodsDoc*>(GetDocument());
        if (document != nullptr)
            m_diffs.CreateYourSelf(m_showAll, document->FirstId(), document->SecondId(), m_columns);
    }
    // The table's pointers lead to the former rows, so they are removed before the new columns are
    // set.
    Table().RemoveAllRows();
    Table().SetCols(m_columns);
    showRows();
    // The remembered number would now point at another setting.
    m_currentRow = -1;
}

// The rows stay the same; IsDataFaulted picks up the new value on the redraw.
void CompareMethodsTableView::ToggleHighlight()
{
    m_finder.LeaveModes();
    m_highlight = !m_highlight;
    redraw();
}

void CompareMethodsTableView::SetCurrentCell(int row, int fieldId)
{
    m_currentRow = row;
    m_currentField = fieldId;
}

// Null outside the table, which covers the -1 that stands for no clicked cell.
const MethodDiffRow* CompareMethodsTableView::rowAt(int row)
{
    return row >= 0 && row < Table().NumRows() ? static_cast<const MethodDiffRow*>(Table().GetRow(row))
                                               : nullptr;
}

void CompareMethodsTableView::ShowFindDialog()
{
    // The search gets the last clicked cell as its context. A false result leaves the table as it
    // is.
    if (m_finder.AskAndSearch(this, m_diffs, rowAt(m_currentRow), m_currentRow,
                              MethodDiffFinder::CellOf(m_currentField))) {
        if (m_finder.findNextMode)
            showFound();
        redraw();
    }
}

void CompareMethodsTableView::FindNext()
{
    if (m_finder.FindNext(m_diffs))
        showFound();
    redraw();
}

// Goes from the top and stops at the first row with a found cell: if only rows 3 and 7 have one,
// row 3 is brought into view.
void CompareMethodsTableView::showFound()
{
    for (int row = 0; row < Table().NumRows(); ++row) {
        const MethodDiffRow* shown = rowAt(row);
        if (shown != nullptr && std::find(shown->found.begin(), shown->found.end(), true) != shown->found.end()) {
            Table().MakeRowVisible(row);
            break;
        }
    }
}

void CompareMethodsTableView::ClearFound()
{
    m_finder.ClearFound(m_diffs);
    redraw();
}

// The column is ignored, so a differing row is marked across its whole width.
bool CompareMethodsTableView::IsDataFaulted(int row, int)
{
    const MethodDiffRow* shown = rowAt(row);
    return m_highlight && shown != nullptr && shown->differs;
}

bool CompareMethodsTableView::IsDataHighlighted(int row, int fieldId)
{
    const MethodDiffRow* shown = rowAt(row);
    return shown != nullptr && m_finder.IsFound(*shown, fieldId);
}

bool CompareMethodsTableView::OkToEditCell(int, int)
{
    return false;
}

// Notes the clicked cell before the base class handles the click, so anything the click sets off
// already sees it. A click outside the cells keeps the earlier one.
LRESULT CompareMethodsTableView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
        int row = -1;
        int fieldId = 0;
        if (Table().PointToCell(KW_MSG_POINT(lParam), row, fieldId))
            SetCurrentCell(row, fieldId);
    }
    return TableView::WindowProc(message, wParam, lParam);
}

void CompareMethodsTableView::ExecutePopupMenu(CPoint screenPoint)
{
    MPopupMenu menu;
    if (!menu.LoadMenu(IDR_COMPARE_METHODS_POPUP))
        return;
    // The texts and states come from the frame's update handlers, which the menu runs first.
    CWnd* owner = GetParentFrame() != nullptr ? static_cast<CWnd*>(GetParentFrame()) : this;
    const UINT chosen = menu.Track(screenPoint, owner);
    // The menu returns the chosen command, so it is carried out here and not through the frame's
    // command handlers.
    switch (chosen) {
    case ID_COMPARE_TOGGLE_ALL:
        ToggleAll();
        break;
    case ID_COMPARE_TOGGLE_HIGHLIGHT:
        ToggleHighlight();
        break;
    case ID_COMPARE_FIND:
        ShowFindDialog();
        break;
    case ID_COMPARE_CLEAR_FOUND:
        ClearFound();
        break;
    default:
        break;
    }
}

void CompareMethodsTableView::PrintList()
{
    // Stays empty when there is no parent frame.
    CString title;
    if (CFrameWnd* frame = GetParentFrame())
        frame->GetWindowText(title);
    TablePrintJob::Print(Table(), title, this);
}
