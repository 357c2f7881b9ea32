// One project's rows of a project table: the filter's statement for the project's schema, counted and
// fetched a page at a time on a given connection (the background fetch uses the project's own).
#pragma once

#include <QString>
#include <base/data/FieldDefs.h>
#include <base/data/Ids.h>
#include <map>
#include <model/data/ViewCatalogue.h>
#include <vector>

class RowArray;
class SqlConnection;
class ViewFilter;

namespace ProjectTableQuery {

// A view-as step's restriction: the rows whose `column` ("TABLE.COLUMN", one the view type reads) holds
// one of the ids. Removed methods and sample sets are listed too, as the ids name them.
struct WhereIds
{
    CString column;
    Ids ids;
};

// The filter of no one's choosing: every column of the view type's catalogue, in its order, no
// conditions.
ViewFilter DefaultFilter(int viewType);

// Puts the ids into this session's id table, replacing what it held; the statements of a restricted
// count or page read them from there.
int LoadWhereIds(SqlConnection& connection, const Ids& ids);

// The custom fields a window shows for a view type: those of the kinds whose tables the view type reads,
// in every project listed, one column per name and type however many projects hold it, sized to hold
// each project's values. A project's own field id of a column answers for the column.
struct CustomColumns
{
    FieldDefs fields;
    std::map<int, int> ids; // a project's field id -> the column's (the first project's)
};
// Adds the project's custom fields to the window's.
int AddCustomColumns(SqlConnection& connection, int viewType, const QString& schema, CustomColumns& window);
// Turns the filter's custom columns into the window's; a custom field no project listed holds any
// longer becomes a column of its own that reads as NULL.
void MapCustomColumns(CustomColumns& window, ViewFilter& filter);
// A window of one project: a filter column naming a custom field another project holds now names the
// window's field of the same name and table, as the filter was meant for that field wherever it runs.
// `changed` tells whether any column moved.
int RepointForeignColumns(SqlConnection& connection, const CustomColumns& window, ViewFilter& filter,
                          bool& changed);
// A window of several projects: a field that shares a column's name but not its type or table, and that
// the filter does not show, follows right after that column (the conditions of later columns move with
// their columns), so each project's values of the name are seen.
void PlaceVariantColumns(const CustomColumns& window, ViewFilter& filter);
// The view type's catalogue with the window's custom columns: as the window lays out its columns
// (`schema` empty), or for one project, each column pointed at the project's own value column, those the
// project lacks, or holds with another type, reading as NULL.
int Catalogue(SqlConnection* connection, int viewType, const QString& schema, const FieldDefs& custom,
              ViewCatalogueEntry& out);

// The fields of the filter's columns, as the catalogue (the view type's when null) defines them;
// SQL_ERR_STATEMENT when a column is none of the view type's.
int Columns(const ViewFilter& filter, FieldDefs& out, const ViewCatalogueEntry* catalogue = nullptr);

// Rows per page as a table fetches them: none below 0, at most the largest page the settings allow.
int ClampRowsPerPage(int rowsPerPage);

// The filter's columns (field ids) that the project's tables lack, the key field `keyFieldId` excepted:
// projects made at different times need not hold the same columns.
int MissingColumns(SqlConnection& connection, const ViewFilter& filter, const QString& schema, int keyFieldId,
                   std::vector<int>& missing, const ViewCatalogueEntry* catalogue = nullptr);

// The number of the filter's rows in the project; the `missing` columns read as NULL. A null project
// lists the schema's rows without restricting them to a project (the family schema's own tables).
int Count(SqlConnection& connection, ViewFilter& filter, const QString& schema, const QString& project,
          int& count, const std::vector<int>& missing = {}, const WhereIds* where = nullptr,
          const ViewCatalogueEntry* catalogue = nullptr);

// Rows first.. of the filter in the project (1-based, rowsPerPage of them) appended to `rows`.
int FetchPage(SqlConnection& connection, ViewFilter& filter, const QString& schema, const QString& project,
              int first, int rowsPerPage, RowArray& rows, const std::vector<int>& missing = {},
              const WhereIds* where = nullptr, const ViewCatalogueEntry* catalogue = nullptr);

} // namespace ProjectTableQuery
