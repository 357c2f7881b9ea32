// The project table and view-as: the four ways of mapping the selected rows to related objects, the tab
// commands that show a table (after a view-as step, its found objects), and the step back through the
// view-as history.
#include "ProjectBaseTableView.h"
#include "RowArray.h"
#include "ViewAsStep.h"

#include <base/data/ProjectContext.h>
#include <project/ProjectDoc.h>
#include <project/ProjectMainFrame.h>
#include <resources/project_ids.h>
#include <resources/viewas_ids.h>

namespace {

// Pairs a tab command with the view type of the table it shows.
struct ViewAsCommand
{
    UINT id;
    int targetType;
};

// A command missing from this list is left unhandled by OnShowViewTypeCommand. ID_VIEW_METHODS,
// for example, leads to view type 3.
constexpr ViewAsCommand kViewAsCommands[] = {
    {ID_VIEW_SAMPLE_SETS, 12}, {ID_VIEW_INJECTIONS, 11},   {ID_VIEW_CHANNELS, 2},
    {ID_VIEW_METHODS, 3},      {ID_VIEW_RESULT_SETS, 13},  {ID_VIEW_RESULTS, 5},
    {ID_VIEW_PEAKS, 20},       {ID_VIEW_FRACTIONS, 75},    {ID_VIEW_SIGN_OFFS, 34},
    {ID_VIEW_CURVES, 7},       {ID_VIEW_VIEW_FILTERS, 19}, {ID_VIEW_CUSTOM_FIELDS, 21},
    {ID_VIEW_AUDIT_TRAIL, 22},
};

} // namespace

// Reads the selected rows in order until stop refuses one. That row and all after it are left out:
// with three rows selected and no id in the second, only the first is returned.
template <class Stop> std::vector<viewas::SourceRow> ProjectBaseTableView::viewAsRows(Stop stop) const
{
    std::vector<viewas::SourceRow> rows;
    // The cast is there because Table() is not const; this method only reads through it.
    auto& table = const_cast<ProjectBaseTableView*>(this)->Table();
    for (int index : table.GetSelectedRows()) {
        const void* record = table.GetRow(index);
        viewas::SourceRow row;
        // -1 marks a row without an object, which the mappers that need an id test for.
        row.id = record != nullptr ? GetRowObjectId(record) : -1;
        CString integer;
        const bool hasInteger = record != nullptr && readField(record, m_identity.integer, integer);
        // hasInteger only says that the field could be read. A text such as "abc" is read but is
        // no number, so the row goes on with integer 0 and hasInteger true.
        if (!hasInteger || !GetRowInteger(record, row.integer))
            row.integer = 0;
        if (record != nullptr) {
            GetRowProjectName(record, row.project);
            GetRowName(record, row.name);
        }
        if (stop(row, hasInteger))
            break;
        rows.push_back(row);
    }
    return rows;
}

// The common part of the four ways: it hands the table being left, the rows and the mapper to
// viewas::Collect. The ways differ only in which rows they accept and which list of the answer
// they fill.
bool ProjectBaseTableView::runViewAs(
    const std::vector<viewas::SourceRow>& rows,
    const std::function<void(const viewas::SourceRow&, viewas::Answer&)>& map)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return false;
    // The filter, rows per page and pages describe the table as the user leaves it, the same
    // things replayViewAsStep puts back after a step back.
    const viewas::LeftTable left{m_filter, m_rowsPerPage, m_pages};
    return viewas::Collect(document->viewAsHistory, document->viewAsSets, left, document->currentViewType,
                           rows, [&](const viewas::SourceRow& row, viewas::Answer& answer) {
                               // The mapper reads the row's own project.
                               document->SwitchToProject(row.project, 0);
                               map(row, answer);
                               // Paired with the switch above, so that the next row does not start
                               // in this row's project.
                               document->GoBackToCorlinth(0);
                           });
}

// Maps by name and integer, so no row is refused: one without an id still takes part, and a
// missing record counts with an empty name and 0.
bool ProjectBaseTableView::ViewAsByKey(const KeyMapper& mapper)
{
    return runViewAs(viewAsRows([](const viewas::SourceRow&, bool) { return false; }),
                     [&](const viewas::SourceRow& row, viewas::Answer& answer) {
                         mapper(row.name, row.integer, answer.texts);
                     });
}

// Needs an id, and gathers texts where ViewAsById gathers ids.
bool ProjectBaseTableView::ViewAsByStaticMap(const TextMapper& mapper)
{
    return runViewAs(
        viewAsRows([](const viewas::SourceRow& row, bool) { return row.id == -1; }),
        [&](const viewas::SourceRow& row, viewas::Answer& answer) { mapper(IDENT(row.id), answer.texts); });
}

// The integer is half of the key here, so a row whose integer field cannot be read ends the list
// just as one without an id does.
bool ProjectBaseTableView::ViewAsByIdPair(const IdPairMapper& mapper)
{
    return runViewAs(
        viewAsRows([](const viewas::SourceRow& row, bool hasInteger) { return row.id == -1 || !hasInteger; }),
        [&](const viewas::SourceRow& row, viewas::Answer& answer) {
            mapper(IDENT(row.id), row.integer, answer.ids);
        });
}

bool ProjectBaseTableView::ViewAsById(const IdMapper& mapper)
{
    return runViewAs(
        viewAsRows([](const viewas::SourceRow& row, bool) { return row.id == -1; }),
        [&](const viewas::SourceRow& row, viewas::Answer& answer) { mapper(IDENT(row.id), answer.ids); });
}

// FALSE tells the framework that the command was not handled here.
BOOL ProjectBaseTableView::OnShowViewTypeCommand(UINT id)
{
    for (const ViewAsCommand& command : kViewAsCommands)
        if (command.id == id) {
            ShowViewType(command.targetType);
            return TRUE;
        }
    return FALSE;
}

// After a view-as step the target is written into the history; a tab chosen on its own starts with
// an empty history.
void ProjectBaseTableView::ShowViewType(int targetType)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return;
    ViewAsActionInfos& history = document->viewAsHistory;
    // An index above 0 guarantees the previous entry that is written next.
    if (history.navigating && history.currentIndex > 0) {
        // The step is recorded from both sides. With the current index at 1, entry 0 learns the
        // next view type and key, and entry 1 keeps the same key as its own.
        history.GetPrevious()->nextViewType = targetType;
        history.GetPrevious()->nextKey = document->viewAsKey;
        history.GetCurrent()->ownKey = document->viewAsKey;
    } else {
        history.Clear();
    }
    document->ShowViewAs(this, targetType);
}

// Restores the document's view-as state from the previous entry and shows its table;
// replayViewAsStep then puts back that table's pages and filter.
void ProjectBaseTableView::OnViewAsBack()
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return;
    ViewAsActionInfos& history = document->viewAsHistory;
    // With no entry before the current one there is nowhere to go back to, so the button is greyed
    // and the shown table stays.
    if (history.GetSize() == 0 || history.currentIndex <= 0) {
        document->viewAsFilter.Type = 0;
        if (CWnd* back = viewAsButton(IDC_VIEW_AS_BACK))
            back->EnableWindow(FALSE);
        return;
    }
    // Taken before the index moves, because the pages saved below belong to the table being left
    // and not to the one returned to.
    ViewAsActionInfo* left = history.GetCurrent();
    document->viewAsSets.DeleteAll();
    --history.currentIndex;
    const ViewAsActionInfo* entry = history.GetCurrent();
    document->viewAsSets = entry->idSets;
    document->viewAsFilter = entry->filter;
    document->viewAsSourceType = entry->originType;
    document->viewAsKey = entry->ownKey;
    history.navigating = true;
    // These flags tell replayViewAsStep that a stored step is being shown again and not a new one.
    history.wentBack = true;
    history.wentForward = false;
    // Forward returns to the pages the table being left shows now.
    if (left->pages.GetSize() == 0) {
        // Reached only when the entry holds no pages yet; pages stored earlier are kept.
        left->rowsPerPage = m_rowsPerPage;
        viewas::KeepPages(left->pages, m_pages);
    }
    // Comes last, since the table shown now reads the sets, filter and flags set above.
    document->ShowViewAs(this, document->viewAsFilter.Type);
}

// While the history still has an earlier entry the view-as state is kept, because the next table
// needs it to list the found objects.
void ProjectBaseTableView::leaveViewAsOnHide()
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr || document->viewAsSourceType == 0)
        return;
    // A history without an entry before the current one shows no view-as any more.
    if (document->viewAsHistory.currentIndex <= 0) {
        document->viewAsSourceType = 0;
        document->viewAsKey.Empty();
        document->viewAsSets.DeleteAll();
    }
}

// True means that a stored step was restored and its filter loaded. False means an ordinary
// showing, for which only the pages may have been reset.
bool ProjectBaseTableView::replayViewAsStep()
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return false;
    ViewAsActionInfos& history = document->viewAsHistory;
    // The index is checked against both ends, since GetCurrent is used below on the strength of
    // this test.
    const bool replaying = (history.wentBack || history.wentForward) && history.currentIndex >= 0 &&
                           history.currentIndex < history.GetSize();
    if (!replaying) {
        // A view-as step's table lists the objects found from its first row.
        if (history.navigating || document->viewAsSourceType != 0) {
            for (PageInfo& page : m_pages)
                page = PageInfo(page.name);
            m_needsRequery = true;
        }
        // Cleared on both paths, so that a step is replayed once and a later showing is not taken
        // for one.
        history.navigating = history.wentBack = history.wentForward = false;
        return false;
    }
    const ViewAsActionInfo* entry = history.GetCurrent();
    // An entry without pages leaves the table's present pages and rows per page alone.
    if (entry->pages.GetSize() > 0) {
        m_rowsPerPage = entry->rowsPerPage;
        m_pages = viewas::PagesOf(entry->pages);
        // The document's slot for this view type gets the number too, so that it agrees with the
        // restored table.
        document->SlotOf(m_viewType).rowsPerPage = m_rowsPerPage;
    }
    // A filter belongs to one view type, so one made for another table is not taken over.
    if (document->viewAsFilter.Type == m_viewType) {
        m_filter = document->viewAsFilter;
        m_filterNames.clear();
    }
    history.navigating = history.wentBack = history.wentForward = false;
    m_needsRequery = true;
    // Runs after the stored rows per page has been put back, so that the restored number is the
    // one shown.
    showRowsPerPage();
    LoadViewFilter(false);
    return true;
}
