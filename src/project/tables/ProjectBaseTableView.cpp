#include "ProjectBaseTableView.h"

#include "Paging.h"
#include "ProjectTableQuery.h"
#include "RowArray.h"

#include <algorithm>
#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <project/ProjectDoc.h>

IMPLEMENT_DYNAMIC(ProjectBaseTableView, TableView)

ProjectBaseTableView::ProjectBaseTableView() = default;

ProjectBaseTableView::ProjectBaseTableView(int viewType, int copyKind)
    : m_viewType(viewType), m_copyKind(copyKind)
{
    MakeDefaultFilter();
}

ProjectBaseTableView::~ProjectBaseTableView() = default;

void ProjectBaseTableView::ReportSelection() {}

void ProjectBaseTableView::OnInitialUpdate()
{
    TableView::OnInitialUpdate();
    // A read-only list with headings, several rows selectable.
    Table().SetStyles(0x70 | TableInteractor::TBS_MULTISELECT);
    LoadViewFilter();
}

void ProjectBaseTableView::MakeDefaultFilter()
{
    m_filter = ViewFilter();
    m_filter.Type = m_viewType;
    m_filter.name = ViewFilter::GetDefaultName(m_viewType);
    if (const ViewCatalogueEntry* entry = ViewCatalogue::For(m_viewType))
        for (const FieldDef& field : entry->fields)
            if (field.id != 0 && m_filter.columns.end() ==
                                     std::find(m_filter.columns.begin(), m_filter.columns.end(), field.id))
                m_filter.columns.push_back(field.id);
}

int ProjectBaseTableView::LoadViewFilter(bool count)
{
    // The grid lets go of the old records before they are freed.
    Table().SetRows({});
    m_rows.reset();
    m_page.rowsShown = 0;
    ProjectContext* context = ProjectContext::Current();
    SqlConnection* connection = context ? context->Connection() : nullptr;
    if (!connection || context->IsCorlinth() || !ViewCatalogue::For(m_viewType))
        return 0;

    FieldDefs fields;
    if (const int rc = ProjectTableQuery::Columns(m_filter, fields))
        return rc;
    const QString project = context->ProjectName().toQString();
    const QString schema = context->Schema().toQString();
    if (m_page.name != CString(project)) {
        m_page = PageInfo(CString(project));
        count = true;
    }
    if (count)
        if (const int rc =
                ProjectTableQuery::Count(*connection, m_filter, schema, project, m_page.runningCount))
            return rc;
    m_rows = std::make_unique<RowArray>(fields);
    const int rc = ProjectTableQuery::FetchPage(*connection, m_filter, schema, project, m_page.firstRow,
                                                m_rowsPerPage, *m_rows);
    if (rc)
        m_rows->Clear();
    m_page.rowsShown = m_rows->Size();
    Table().SetCols(m_rows->Fields());
    Table().SetRows(m_rows->Pointers());
    return rc;
}

int ProjectBaseTableView::NextPage()
{
    Paging::Next(m_page, m_rowsPerPage);
    return LoadViewFilter(false);
}

int ProjectBaseTableView::PreviousPage()
{
    Paging::Previous(m_page, m_rowsPerPage);
    return LoadViewFilter(false);
}

int ProjectBaseTableView::LastPage()
{
    Paging::Last(m_page, m_rowsPerPage);
    return LoadViewFilter(false);
}

int ProjectBaseTableView::FirstPage()
{
    Paging::First(m_page);
    return LoadViewFilter(false);
}

int ProjectBaseTableView::SetRowsPerPage(int rowsPerPage)
{
    m_rowsPerPage = ProjectTableQuery::ClampRowsPerPage(rowsPerPage);
    Paging::First(m_page);
    return LoadViewFilter(false);
}
