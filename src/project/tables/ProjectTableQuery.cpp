#include "ProjectTableQuery.h"

#include "RowArray.h"

#include <base/data/Environment.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <model/data/ViewFilter.h>

namespace ProjectTableQuery {

namespace {

int run(SqlCursor& cursor, const ViewQuery::Text& text)
{
    if (const int rc = cursor.Prepare(text.sql))
        return rc;
    for (const auto& [name, value] : text.binds)
        if (const int rc = cursor.Bind(name, value))
            return rc;
    return cursor.Execute();
}

} // namespace

int Columns(const ViewFilter& filter, FieldDefs& out)
{
    out.clear();
    const ViewCatalogueEntry* entry = ViewCatalogue::For(filter.Type);
    if (!entry)
        return SQL_ERR_STATEMENT;
    for (int id : filter.columns) {
        const FieldDef* field = entry->Field(id);
        if (!field)
            return SQL_ERR_STATEMENT;
        out.Append(*field);
    }
    return 0;
}

int ClampRowsPerPage(int rowsPerPage)
{
    return qBound(0, rowsPerPage, Environment::GetMaxRows());
}

int Count(SqlConnection& connection, ViewFilter& filter, const QString& schema, const QString& project,
          int& count)
{
    count = 0;
    if (const int rc = filter.BuildStatement(CString(schema), -1, -1))
        return rc;
    filter.GetStatement().project = project;
    SqlCursor cursor(false, &connection);
    if (const int rc = run(cursor, filter.GetStatement().RenderCount()))
        return rc;
    if (const int rc = cursor.Fetch())
        return rc;
    count = int(cursor.Int(0));
    return 0;
}

int FetchPage(SqlConnection& connection, ViewFilter& filter, const QString& schema, const QString& project,
              int first, int rowsPerPage, RowArray& rows)
{
    rowsPerPage = ClampRowsPerPage(rowsPerPage);
    if (rowsPerPage == 0)
        return 0;
    if (const int rc =
            filter.BuildStatement(CString(schema), qMax(first, 1), qMax(first, 1) + rowsPerPage - 1))
        return rc;
    filter.GetStatement().project = project;
    SqlCursor cursor(false, &connection);
    if (const int rc = run(cursor, filter.GetStatement().Render()))
        return rc;
    int rc = 0;
    while ((rc = cursor.Fetch()) == 0)
        rows.AppendFrom(cursor);
    return rc == SQL_NO_DATA ? 0 : rc;
}

} // namespace ProjectTableQuery
