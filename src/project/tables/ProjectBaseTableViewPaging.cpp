// Paging through the project table's rows: the rows per page the filter bar shows, the page moves of
// every project in scope and the run button that fetches anew or stops the fetch.
#include "Paging.h"
#include "ProjectBaseTableView.h"
#include "ProjectTableQuery.h"
#include "TableFetch.h"

#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CCmdUI.h>
#include <project/ProjectDoc.h>
#include <project/ProjectMainFrame.h>

// Takes the number from the filter bar, stores it clamped and returns it. If this table is not
// current or the edit has no window, the last known value is returned, because the frame's edit
// then does not speak for this table.
int ProjectBaseTableView::readRowsPerPage()
{
    auto* frame = dynamic_cast<ProjectMainFrame*>(GetParentFrame());
    if (!isCurrent() || !frame || !frame->GetRowsPerPageEdit().m_hWnd)
        return m_rowsPerPage;
    bool ok = false;
    CString text;
    frame->GetRowsPerPageEdit().GetWindowText(text);
    // Spaces around the number are dropped, so " 50 " reads as 50. Empty text, letters or a number
    // too large for int clear ok and lead to the default from Environment.
    const int typed = text.toQString().trimmed().toInt(&ok);
    if (!ok) {
        m_rowsPerPage = ProjectTableQuery::ClampRowsPerPage(Environment::GetMaxRows());
        // Must come before showRowsPerPage, which reads the document's slot back into
        // m_rowsPerPage and would otherwise bring back the old value.
        storeRowsPerPage();
        showRowsPerPage();
        return m_rowsPerPage;
    }
    m_rowsPerPage = ProjectTableQuery::ClampRowsPerPage(typed);
    storeRowsPerPage();
    return m_rowsPerPage;
}

void ProjectBaseTableView::storeRowsPerPage()
{
    if (ProjectDoc* document = projectDocument())
        document->SlotOf(m_viewType).rowsPerPage = m_rowsPerPage;
}

void ProjectBaseTableView::showRowsPerPage()
{
    // The document keeps each table's rows per page across tab switches.
    if (ProjectDoc* document = projectDocument())
        m_rowsPerPage = ProjectTableQuery::ClampRowsPerPage(document->SlotOf(m_viewType).rowsPerPage);
    auto* frame = dynamic_cast<ProjectMainFrame*>(GetParentFrame());
    if (frame && frame->GetRowsPerPageEdit().m_hWnd)
        frame->GetRowsPerPageEdit().SetWindowText(CString(QString::number(m_rowsPerPage)));
}

// Applies move to the page of each target project, then loads the rows once for all of them.
// During a fetch it changes nothing and returns kBusy.
template <class Move> int ProjectBaseTableView::movePages(Move move)
{
    if (TableFetch::IsRunning())
        return TableFetch::kBusy;
    // Read before the moves, so that a newly typed page size already counts for this step.
    const int rowsPerPage = readRowsPerPage();
    for (const Target& target : targets())
        move(pageOf(target.project), rowsPerPage);
    return LoadViewFilter(false);
}

int ProjectBaseTableView::NextPage()
{
    return movePages([](PageInfo& page, int rowsPerPage) { Paging::Next(page, rowsPerPage); });
}

int ProjectBaseTableView::PreviousPage()
{
    return movePages([](PageInfo& page, int rowsPerPage) { Paging::Previous(page, rowsPerPage); });
}

int ProjectBaseTableView::LastPage()
{
    return movePages([](PageInfo& page, int rowsPerPage) { Paging::Last(page, rowsPerPage); });
}

int ProjectBaseTableView::FirstPage()
{
    return movePages([](PageInfo& page, int) { Paging::First(page); });
}

// One button with two roles: during a fetch it stops it and returns kStopped, otherwise it starts
// a new query.
int ProjectBaseTableView::RunOrStop()
{
    if (TableFetch::IsRunning()) {
        TableFetch::Stop();
        return TableFetch::kStopped;
    }
    // Running the query anew leaves any view-as step: the table lists all its rows again.
    if (ProjectDoc* document = projectDocument())
        ClearViewAsState(*document);
    // Called for its effect on m_rowsPerPage; the returned value is not needed.
    readRowsPerPage();
    return LoadViewFilter(true);
}

void ProjectBaseTableView::ClearViewAsState(ProjectDoc& document)
{
    document.viewAsFilter.Type = 0;
    document.viewAsSourceType = 0;
    document.viewAsKey = CString();
    document.viewAsSets.DeleteAll();
    document.viewAsHistory.Clear();
}

// Sets the page size from code rather than from the edit, and returns kBusy unchanged during a
// fetch.
int ProjectBaseTableView::SetRowsPerPage(int rowsPerPage)
{
    if (TableFetch::IsRunning())
        return TableFetch::kBusy;
    m_rowsPerPage = ProjectTableQuery::ClampRowsPerPage(rowsPerPage);
    storeRowsPerPage();
    showRowsPerPage();
    // All pages go back to the first, not just those of the current targets, since a position
    // reached with the old page size no longer fits the new one.
    for (PageInfo& page : m_pages)
        Paging::First(page);
    return LoadViewFilter(false);
}

void ProjectBaseTableView::OnUpdatePaging(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!TableFetch::IsRunning() && ProjectContext::Current() != nullptr);
}

// Unlike the page moves, this stays enabled during a fetch, because the same button stops it.
void ProjectBaseTableView::OnUpdateRunOrStop(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TableFetch::IsRunning() || ProjectContext::Current() != nullptr);
}
