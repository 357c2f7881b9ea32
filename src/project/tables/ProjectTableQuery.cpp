/*
 * Turns a view filter into SQL for one project's schema and counts or fetches its rows, returning
 * 0 or an error code. Count and FetchPage both go through buildForProject, which builds the
 * statement from a view catalogue, reads missing columns as NULL and can restrict the rows to the
 * id table. LoadWhereIds must have filled that table on the same connection beforehand. Custom
 * fields carry negative ids: AddCustomColumns gathers them from the projects into a window,
 * MapCustomColumns turns a filter's ids into the window's, and Catalogue supplies the entry in
 * which those columns are found.
 */
#include "ProjectTableQuery.h"

#include "RowArray.h"

#include <QSet>
#include <algorithm>
#include <base/data/Environment.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlIdentifier.h>
#include <base/data/SqlStatus.h>
#include <map>
#include <model/data/CustomFields.h>
#include <model/data/ViewFilter.h>
#include <set>

namespace ProjectTableQuery {

namespace {

// Prepares, binds by name and executes, stopping at the first code that is not 0. The rows are
// left in the cursor for the caller to fetch.
int run(SqlCursor& cursor, const ViewQuery::Text& text)
{
    if (const int rc = cursor.Prepare(text.sql))
        return rc;
    for (const auto& [name, value] : text.binds)
        if (const int rc = cursor.Bind(name, value))
            return rc;
    return cursor.Execute();
}

// Ids go into the id table this many to a statement.
constexpr int kWhereIdsPerInsert = 1000;

// The catalogue's own names for a "TABLE.COLUMN" text, so that the text never becomes an identifier.
bool whereColumn(const ViewCatalogueEntry& entry, const CString& given, ViewColumnRef& out)
{
    // The validation results' key is written with a trailing "$" by the tables that view as them.
    CString text = given;
    // One trailing "$" is cut before comparing, so "TABLE.COLUMN$" matches the same column as
    // "TABLE.COLUMN".
    if (text.toQString().endsWith(u'$'))
        text = CString(text.toQString().chopped(1));
    // View-as keys name their column in any letter case.
    if (text.CompareNoCase(entry.baseTable + "." + entry.keyColumn) == 0) {
        out = {entry.baseTable, entry.keyColumn};
        return true;
    }
    for (const FieldDef& field : entry.fields)
        if (text.CompareNoCase(field.table + "." + field.column) == 0) {
            out = {field.table, field.column};
            return true;
        }
    return false;
}

// The statement of the filter's rows in the project, the missing columns read as NULL.
int buildForProject(ViewFilter& filter, const QString& schema, const QString& project, int first, int last,
                    const std::vector<int>& missing, const WhereIds* where,
                    const ViewCatalogueEntry* catalogue)
{
    // A catalogue passed in wins over the view type's own; it is the one that can hold a window's
    // custom columns.
    const ViewCatalogueEntry* entry = catalogue ? catalogue : ViewCatalogue::For(filter.Type);
    if (!entry)
        return SQL_ERR_STATEMENT;
    if (const int rc = filter.BuildStatement(*entry, CString(schema), first, last))
        return rc;
    // The statement lives inside the filter, so the project, the NULL columns and the id
    // restriction are added after BuildStatement has succeeded.
    ViewQuery& statement = filter.GetStatement();
    statement.project = project;
    for (int id : missing)
        if (const FieldDef* field = entry ? entry->Field(id) : nullptr)
            statement.ReadAsNull({field->table, field->column});
    if (where) {
        // Only the column of the restriction is used here; the ids themselves are read from the id
        // table. A column the catalogue does not know is an error, since going on would list rows
        // without the restriction.
        if (!entry || !whereColumn(*entry, where->column, statement.whereIds))
            return SQL_ERR_STATEMENT;
        statement.includeRemoved = true;
    }
    return 0;
}

// The tables a view type reads: its base table and every table it can join.
std::set<CString> tablesRead(const ViewCatalogueEntry& entry)
{
    std::set<CString> tables{entry.baseTable};
    for (const ViewJoin& join : entry.joins)
        tables.insert(join.table);
    return tables;
}

// Two projects' custom fields share a column when title and table are equal and the types fit.
// Fields with the same title that fail this stay separate, and PlaceVariantColumns later sets them
// side by side.
bool sameCustomColumn(const FieldDef& column, const FieldDef& field)
{
    return column.title == field.title && column.table == field.table && CustomFields::Fits(column, field);
}

} // namespace

// Field id 0 is left out and a repeated id is taken once. A view type without a catalogue gives a
// filter with no columns.
ViewFilter DefaultFilter(int viewType)
{
    ViewFilter filter;
    filter.Type = viewType;
    filter.name = ViewFilter::GetDefaultName(viewType);
    if (const ViewCatalogueEntry* entry = ViewCatalogue::For(viewType))
        for (const FieldDef& field : entry->fields)
            if (field.id != 0 &&
                std::find(filter.columns.begin(), filter.columns.end(), field.id) == filter.columns.end())
                filter.columns.push_back(field.id);
    return filter;
}

// Called once per project on the same window, so the order of calls matters: the first project to
// hold a field gives the column its id. If it brings field -3 and the next project holds a
// matching -8, the column stays -3 and is widened, and the ids map gets -3 to -3 and -8 to -3.
int AddCustomColumns(SqlConnection& connection, int viewType, const QString& schema, CustomColumns& window)
{
    const ViewCatalogueEntry* entry = ViewCatalogue::For(viewType);
    // A view type without a catalogue has no tables to look in, which counts as success with
    // nothing added.
    if (!entry)
        return 0;
    FieldDefs held;
    if (const int rc = CustomFields::OfTables(connection, schema, tablesRead(*entry), held))
        return rc;
    for (const FieldDef& field : held) {
        auto column = std::find_if(window.fields.begin(), window.fields.end(),
                                   [&](const FieldDef& shown) { return sameCustomColumn(shown, field); });
        if (column == window.fields.end()) {
            window.fields.Append(field);
            // Append may move the elements, so the iterator is taken again before its id is read
            // below.
            column = window.fields.end() - 1;
        } else {
            CustomFields::Widen(*column, field);
        }
        window.ids.emplace(field.id, column->id);
    }
    return 0;
}

void MapCustomColumns(CustomColumns& window, ViewFilter& filter)
{
    for (int& id : filter.columns) {
        // Ids from 0 up belong to the catalogue and are the same in every project; only negative
        // ones need mapping.
        if (id >= 0)
            continue;
        if (const auto found = window.ids.find(id); found != window.ids.end()) {
            id = found->second;
        } else if (!window.fields.GetDef(id)) {
            // The placeholder keeps the filter's id but has no table or column name.
            // MissingColumns therefore reports it for every project, and it is read as NULL.
            FieldDef gone(id, FieldTypeCString, 0, 0, 0, 0.0, 0.0, true, 0, 0, CString(), CString());
            window.fields.Append(gone);
        }
    }
}

// Changes the filter in place, and an error can leave earlier columns already changed, with
// `changed` telling so. A field found nowhere in the family, or without a counterpart in the
// window, keeps its id.
int RepointForeignColumns(SqlConnection& connection, const CustomColumns& window, ViewFilter& filter,
                          bool& changed)
{
    changed = false;
    for (int& id : filter.columns) {
        if (id >= 0 || window.ids.count(id))
            continue;
        FieldDef foreign;
        const int rc = CustomFields::FindInFamily(connection, id, foreign);
        if (rc == SQL_NO_DATA)
            continue;
        if (rc != 0)
            return rc;
        // Title and table decide here, not the type, so this match is looser than the one
        // AddCustomColumns makes.
        const auto own = std::find_if(window.fields.begin(), window.fields.end(), [&](const FieldDef& field) {
            return field.title == foreign.title && field.table == foreign.table;
        });
        if (own == window.fields.end())
            continue;
        id = own->id;
        changed = true;
    }
    return 0;
}

// Variants go in directly after their column, in window order. With columns A, B and two variants
// of A, the result is A, A1, A2, B, and a condition on B moves from index 1 to 3, one step per
// insertion. The outer loop then reaches A1 and A2 too, but finds every variant already present
// and adds nothing.
void PlaceVariantColumns(const CustomColumns& window, ViewFilter& filter)
{
    for (size_t at = 0; at < filter.columns.size(); ++at) {
        const FieldDef* column = filter.columns[at] < 0 ? window.fields.GetDef(filter.columns[at]) : nullptr;
        if (!column)
            continue;
        const int index = int(at);
        size_t next = at + 1;
        for (const FieldDef& variant : window.fields) {
            if (variant.id == column->id || variant.title != column->title ||
                std::find(filter.columns.begin(), filter.columns.end(), variant.id) != filter.columns.end())
                continue;
            filter.columns.insert(filter.columns.begin() + next++, variant.id);
            // Direction 5: a column the program added, which does not sort.
            filter.orders.push_back({variant.title, 5});
            // Conditions refer to columns by position, so each insertion must shift those behind
            // the column; otherwise they would apply to a neighbour.
            for (ViewFilter::ViewCell& cell : filter.cells)
                if (cell.column > index)
                    ++cell.column;
            for (ViewFilter::OrCondition& condition : filter.orConditions)
                if (condition.column > index)
                    ++condition.column;
        }
    }
}

int Catalogue(SqlConnection* connection, int viewType, const QString& schema, const FieldDefs& custom,
              ViewCatalogueEntry& out)
{
    const ViewCatalogueEntry* entry = ViewCatalogue::For(viewType);
    if (!entry)
        return SQL_ERR_STATEMENT;
    // The entry is copied, so the shared catalogue stays as it is while the custom columns are
    // added to this copy.
    out = *entry;
    FieldDefs columns = custom;
    // Without a connection or a schema the columns stay as the window defines them. For a project,
    // only the kinds whose table occurs among the columns are looked up.
    if (connection && !schema.isEmpty())
        for (int kind : CustomFields::kKinds)
            if (std::any_of(columns.begin(), columns.end(), [&](const FieldDef& column) {
                    return column.table == CustomFields::TableOf(kind);
                }))
                if (const int rc = CustomFields::FixSqlColNames(*connection, schema, kind, columns))
                    return rc;
    out.fields.Append(columns);
    return 0;
}

// Creates the table if this session lacks it, empties it and fills it again. No ids leaves it
// empty, so a restricted statement then finds no rows.
int LoadWhereIds(SqlConnection& connection, const Ids& ids)
{
    const QString table = QString::fromLatin1(ViewQuery::kWhereIdsTable);
    SqlCursor make(false, &connection);
    if (const int rc = make.Execute(
            QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS %1 (ID BIGINT PRIMARY KEY)").arg(table)))
        return rc;
    SqlCursor empty(false, &connection);
    if (const int rc = empty.Execute(QStringLiteral("DELETE FROM %1").arg(table)))
        return rc;
    // The ids are numbers this program formats, never text from outside: written into the statement they
    // spare the binding of thousands of values.
    const std::set<IDENT> distinct(ids.begin(), ids.end());
    auto next = distinct.begin();
    while (next != distinct.end()) {
        QStringList values;
        for (; next != distinct.end() && values.size() < kWhereIdsPerInsert; ++next)
            values << u'(' + QString::number(*next) + u')';
        SqlCursor insert(false, &connection);
        if (const int rc =
                insert.Execute(QStringLiteral("INSERT INTO %1 (ID) VALUES %2").arg(table, values.join(u','))))
            return rc;
    }
    // PostgreSQL has no statistics of a temporary table until it is analysed, and plans a view-as count
    // over thousands of ids several times slower without them.
    if (connection.GetBackend() == SqlConnection::Backend::PostgreSQL) {
        SqlCursor analyse(false, &connection);
        if (const int rc = analyse.Execute(QStringLiteral("ANALYZE %1").arg(table)))
            return rc;
    }
    return 0;
}

// Compares the filter's columns with the ones the project's tables really have. The list is
// cleared first, and it is complete only when the result is 0.
int MissingColumns(SqlConnection& connection, const ViewFilter& filter, const QString& schema, int keyFieldId,
                   std::vector<int>& missing, const ViewCatalogueEntry* catalogue)
{
    missing.clear();
    FieldDefs fields;
    if (const int rc = Columns(filter, fields, catalogue))
        return rc;
    // The schema name becomes part of the SQL text, so an invalid one ends the call before any
    // statement is run.
    if (!schema.isEmpty() && !SqlIdentifier::IsValid(schema))
        return SQL_ERR_IDENTIFIER;
    const QString prefix = schema.isEmpty() ? QString() : SqlIdentifier::Canonical(schema) + u'.';
    // The columns of each table the filter reads, as the project's schema holds them.
    std::map<CString, QSet<QString>> held;
    for (const FieldDef& field : fields) {
        // A custom field the project lacks has no table here.
        if (field.table.IsEmpty() || held.count(field.table))
            continue;
        SqlCursor cursor(false, &connection);
        // The condition is never true, so no rows come back, but the cursor still knows the
        // table's column names.
        if (const int rc = cursor.Execute(
                QStringLiteral("SELECT * FROM %1%2 WHERE 1 = 0").arg(prefix, field.table.toQString())))
            return rc;
        QSet<QString>& names = held[field.table];
        // Both sides are compared in upper case, as databases differ in the letter case they
        // report.
        for (int column = 0; column < cursor.ColumnCount(); ++column)
            names.insert(cursor.ColumnName(column).toUpper());
    }
    // A field without a table finds an empty set here and so counts as missing. The key field is
    // never reported, even if its column is not found.
    for (const FieldDef& field : fields)
        if (field.id != keyFieldId && !held[field.table].contains(field.column.toQString().toUpper()))
            missing.push_back(field.id);
    return 0;
}

// The output follows the filter's column order. On an unknown id it holds the fields found up to
// that point.
int Columns(const ViewFilter& filter, FieldDefs& out, const ViewCatalogueEntry* catalogue)
{
    out.clear();
    const ViewCatalogueEntry* entry = catalogue ? catalogue : ViewCatalogue::For(filter.Type);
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
          int& count, const std::vector<int>& missing, const WhereIds* where,
          const ViewCatalogueEntry* catalogue)
{
    count = 0;
    // The two -1 stand in place of a row range, as a count covers all the filter's rows.
    if (const int rc = buildForProject(filter, schema, project, -1, -1, missing, where, catalogue))
        return rc;
    SqlCursor cursor(false, &connection);
    if (const int rc = run(cursor, filter.GetStatement().RenderCount()))
        return rc;
    if (const int rc = cursor.Fetch())
        return rc;
    count = int(cursor.Int(0));
    return 0;
}

// Rows are appended, so the caller's earlier rows stay, and rows read before a failing fetch stay
// as well. A page size that clamps to 0 returns success without running a statement.
int FetchPage(SqlConnection& connection, ViewFilter& filter, const QString& schema, const QString& project,
              int first, int rowsPerPage, RowArray& rows, const std::vector<int>& missing,
              const WhereIds* where, const ViewCatalogueEntry* catalogue)
{
    rowsPerPage = ClampRowsPerPage(rowsPerPage);
    if (rowsPerPage == 0)
        return 0;
    // Both ends of the range are inclusive: first 1001 with 1000 rows per page asks for rows 1001
    // to 2000. A first below 1 is taken as 1.
    if (const int rc = buildForProject(filter, schema, project, qMax(first, 1),
                                       qMax(first, 1) + rowsPerPage - 1, missing, where, catalogue))
        return rc;
    SqlCursor cursor(false, &connection);
    if (const int rc = run(cursor, filter.GetStatement().Render()))
        return rc;
    int rc = 0;
    while ((rc = cursor.Fetch()) == 0)
        rows.AppendFrom(cursor);
    // Running out of rows is the normal end of a page; any other code is passed on as an error.
    return rc == SQL_NO_DATA ? 0 : rc;
}

} // namespace ProjectTableQuery
