/*
 * Keeps view filters as rows of the VIEWFILTER table, each with the filter's archive in its
 * DEFINITION column. Serialize writes and reads that archive; Store and Fetch call it around their
 * SQL. The overloads that take a schema name get a connection through onSchema and hand it to the
 * overloads that take a connection, where the statements are. Status codes are passed up
 * unchanged, apart from the end of a list and a delete that finds no row.
 */
#include "ViewFilter.h"

#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <memory>

IMPLEMENT_SERIAL(ViewFilter, CObject, 1)

namespace {

// Written first in every archive. Serialize refuses any other number, so raising it makes the
// stored definitions unreadable unless Serialize also learns to read the old layout.
constexpr int32_t kArchiveVersion = 1;

// The connection of the schema a filter lives in: the current project's, the family's or another
// project's (opened for the call and kept in `opened`).
SqlConnection* connectionFor(const CString& schema, std::unique_ptr<SqlConnection>& opened)
{
    ProjectContext* context = ProjectContext::Current();
    if (context == nullptr) {
        return nullptr;
    }
    if (schema.IsEmpty()) {
        // A context without a project connection falls back to the shared one.
        return context->Connection() != nullptr ? context->Connection() : context->Shared();
    }
    if (schema.CompareNoCase("CORLINTH") == 0) {
        return context->Shared();
    }
    // The current project's schema, given by name, uses the connection already open instead of a
    // second one.
    if (context->Connection() != nullptr && context->Schema().CompareNoCase(schema) == 0) {
        return context->Connection();
    }
    SqlConnection* shared = context->Shared();
    if (shared == nullptr || shared->OpenAnother(opened, schema.toQString()) != 0) {
        return nullptr;
    }
    // `opened` owns this connection, so the pointer is good only as long as the caller keeps
    // `opened`.
    return opened.get();
}

// Runs `body` on the schema's connection. `opened` lives until `body` has returned and another
// project's connection ends with it, so `body` must not keep the reference. Without a connection
// `body` does not run at all.
template <class Body> int onSchema(const CString& schema, Body body)
{
    std::unique_ptr<SqlConnection> opened;
    SqlConnection* connection = connectionFor(schema, opened);
    return connection != nullptr ? body(*connection) : SQL_ERR_NO_CONNECTION;
}

// Writes or reads a count and then the texts. The vector is not const because reading replaces its
// contents.
void serializeTexts(CArchive& ar, std::vector<CString>& texts)
{
    if (ar.IsStoring()) {
        ar.WriteCount(texts.size());
        for (const CString& text : texts) {
            ar << text;
        }
        return;
    }
    texts.resize(ar.ReadCount(1));
    for (CString& text : texts) {
        ar >> text;
    }
}

} // namespace

// Compares the definition only: the values typed for "?" and the statement last built do not
// count. The lists are compared in order, so the same OR conditions set in another order make two
// filters differ.
bool ViewFilter::operator==(const ViewFilter& other) const
{
    return Type == other.Type && name == other.name && owner == other.owner && columns == other.columns &&
           orders == other.orders && cells == other.cells && orConditions == other.orConditions &&
           rangeText == other.rangeText && further == other.further;
}

// Keeps one entry for each column: a second call for a column replaces its texts and leaves the
// entry in its place.
void ViewFilter::SetORConditions(int column, const std::vector<CString>& texts)
{
    for (OrCondition& condition : orConditions) {
        if (condition.column == column) {
            condition.texts = texts;
            return;
        }
    }
    orConditions.push_back(OrCondition{column, texts});
}

// The storing and the loading half must name the same members in the same order, since the archive
// carries no field names. A member added to one half needs its place in the other and a new
// archive version.
void ViewFilter::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kArchiveVersion << int32_t(Type) << name << owner;
        ar.WriteCount(columns.size());
        for (int column : columns) {
            ar << int32_t(column);
        }
        ar.WriteCount(orders.size());
        for (const OrderBy& order : orders) {
            ar << order.name << int32_t(order.direction);
        }
        ar.WriteCount(cells.size());
        for (const ViewCell& cell : cells) {
            ar << int32_t(cell.row) << int32_t(cell.column) << cell.text;
        }
        ar.WriteCount(orConditions.size());
        for (OrCondition& condition : orConditions) {
            ar << int32_t(condition.column);
            serializeTexts(ar, condition.texts);
        }
        ar << rangeText << int32_t(further);
        return;
    }
    int32_t version = 0;
    int32_t type = 0;
    ar >> version;
    // Checked before any member is touched. A read that fails further down can leave the filter
    // half filled, which is why Fetch loads into a separate object.
    if (version != kArchiveVersion) {
        AfxThrowArchiveException(CArchiveException::badSchema);
    }
    ar >> type >> name >> owner;
    Type = type;
    columns.resize(ar.ReadCount(4));
    for (int& column : columns) {
        int32_t value = 0;
        ar >> value;
        column = value;
    }
    orders.resize(ar.ReadCount(5));
    for (OrderBy& order : orders) {
        int32_t direction = 0;
        ar >> order.name >> direction;
        order.direction = direction;
    }
    cells.resize(ar.ReadCount(9));
    for (ViewCell& cell : cells) {
        int32_t row = 0;
        int32_t column = 0;
        ar >> row >> column >> cell.text;
        cell.row = row;
        cell.column = column;
    }
    orConditions.resize(ar.ReadCount(5));
    for (OrCondition& condition : orConditions) {
        int32_t column = 0;
        ar >> column;
        condition.column = column;
        serializeTexts(ar, condition.texts);
    }
    int32_t furtherWord = 0;
    ar >> rangeText >> furtherWord;
    further = furtherWord;
}

int ViewFilter::Fetch(SqlConnection& connection, int type, const CString& filterName)
{
    SqlCursor cursor(false, &connection);
    int rc = cursor.Execute(
        QStringLiteral("SELECT DEFINITION FROM VIEWFILTER WHERE TYPE = :type AND NAME = :name"),
        {{"type", type}, {"name", filterName.toQString()}});
    if (rc == 0) {
        rc = cursor.Fetch();
    }
    if (rc != 0) {
        return rc;
    }
    // A damaged archive leaves this filter as it was. On success the assignment below replaces
    // everything, including justInValues and the statement last built. The owner comes from the
    // archive, as the OWNER column is not read.
    ViewFilter loaded;
    try {
        CArchive ar(cursor.Blob(0));
        loaded.Serialize(ar);
    } catch (const CArchiveException&) {
        return SQL_ERR_DAMAGED;
    }
    // The row's key wins over what the definition says of itself.
    loaded.Type = type;
    loaded.name = filterName;
    *this = loaded;
    return 0;
}

// Replaces by deleting the row of this type and name and inserting a new one. The insert is
// skipped when the delete fails, and Finish gets the code of the first failure.
int ViewFilter::Store(SqlConnection& connection)
{
    CArchive ar(CArchive::store);
    Serialize(ar);
    // The archive is complete before the delete, so an exception while writing it leaves the table
    // alone.
    const QByteArray definition = ar.GetFile()->ToByteArray();
    SqlCursor remove(false, &connection);
    int rc = remove.Execute(QStringLiteral("DELETE FROM VIEWFILTER WHERE TYPE = :type AND NAME = :name"),
                            {{"type", Type}, {"name", name.toQString()}});
    SqlCursor insert(false, &connection);
    if (rc == 0) {
        rc = insert.Execute(QStringLiteral("INSERT INTO VIEWFILTER (TYPE, NAME, OWNER, DEFINITION) "
                                           "VALUES (:type, :name, :owner, :definition)"),
                            {{"type", Type},
                             {"name", name.toQString()},
                             {"owner", owner.toQString()},
                             {"definition", definition}});
    }
    return connection.Finish(rc);
}

int ViewFilter::Remove(SqlConnection& connection, int type, const CString& filterName)
{
    SqlCursor cursor(false, &connection);
    int rc = cursor.Execute(QStringLiteral("DELETE FROM VIEWFILTER WHERE TYPE = :type AND NAME = :name"),
                            {{"type", type}, {"name", filterName.toQString()}});
    // Deleting nothing is no error to the database; the caller learns from SQL_NO_DATA that there
    // was no such filter.
    if (rc == 0 && cursor.RowsAffected() == 0) {
        rc = SQL_NO_DATA;
    }
    return connection.Finish(rc);
}

int ViewFilter::Names(SqlConnection& connection, int type, std::vector<CString>& out)
{
    out.clear();
    SqlCursor cursor(false, &connection);
    int rc = cursor.Execute(QStringLiteral("SELECT NAME FROM VIEWFILTER WHERE TYPE = :type ORDER BY NAME"),
                            {{"type", type}});
    // Stops at the first code other than 0. SQL_NO_DATA is the normal end and becomes 0 below, so
    // a type without filters gives 0 and an empty list; after a real error `out` may hold part of
    // the names.
    while (rc == 0 && (rc = cursor.Fetch()) == 0) {
        out.emplace_back(cursor.Text(0));
    }
    return rc == SQL_NO_DATA ? 0 : rc;
}

int ViewFilter::Fetch(int type, const CString& filterName, const CString& schema)
{
    return onSchema(schema, [&](SqlConnection& c) { return Fetch(c, type, filterName); });
}

int ViewFilter::Store(const CString& schema)
{
    return onSchema(schema, [&](SqlConnection& c) { return Store(c); });
}

int ViewFilter::Remove(int type, const CString& filterName, const CString& schema)
{
    return onSchema(schema, [&](SqlConnection& c) { return Remove(c, type, filterName); });
}

// Without a connection `out` is not cleared, so the caller must look at the code before using it.
int ViewFilter::Names(int type, std::vector<CString>& out, const CString& schema)
{
    return onSchema(schema, [&](SqlConnection& c) { return Names(c, type, out); });
}

CString ViewFilter::GetDefaultName(int)
{
    return CString("Default");
}

// The two numberings overlap: view type 2 gives 3, while view type 3 gives 17. A result must
// therefore not be passed in again.
int ViewFilter::ViewFilterTypeToDbClass(int viewType)
{
    switch (viewType) {
    case 2:
        return 3;
    case 3:
        return 17;
    case 5:
        return 4;
    case 7:
    case 9:
    case 19:
    case 33:
        return viewType;
    case 11:
        return 20;
    case 12:
        return 18;
    case 13:
        return 21;
    case 21:
        return 28;
    case 34:
        return 31;
    case 37:
        return 51;
    case 38:
        return 52;
    default:
        return 0;
    }
}
