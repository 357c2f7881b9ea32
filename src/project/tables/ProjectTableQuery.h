// One project's rows of a project table: the filter's statement for the project's schema, counted and
// fetched a page at a time on a given connection (the background fetch opens its own).
#pragma once

#include <QString>
#include <base/data/FieldDefs.h>

class RowArray;
class SqlConnection;
class ViewFilter;

namespace ProjectTableQuery {

// The fields of the filter's columns, as the view type's catalogue defines them; SQL_ERR_STATEMENT when
// a column is none of the view type's.
int Columns(const ViewFilter& filter, FieldDefs& out);

// Rows per page as a table fetches them: none below 0, at most the largest page the settings allow.
int ClampRowsPerPage(int rowsPerPage);

// The number of the filter's rows in the project.
int Count(SqlConnection& connection, ViewFilter& filter, const QString& schema, const QString& project,
          int& count);

// Rows first.. of the filter in the project (1-based, rowsPerPage of them) appended to `rows`.
int FetchPage(SqlConnection& connection, ViewFilter& filter, const QString& schema, const QString& project,
              int first, int rowsPerPage, RowArray& rows);

} // namespace ProjectTableQuery
