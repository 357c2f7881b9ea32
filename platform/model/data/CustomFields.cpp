/*
 * Keeps each custom field in two halves: a CUSTOMFIELD row that describes it and a value column in
 * the table of its kind. Add and Remove change both halves, while List, Existing, OfTables and
 * FindInFamily build definitions from the rows through customFieldOf. The schema picks the project
 * and becomes a prefix in the SQL text. Functions that query return 0 or an error code, with
 * SQL_NO_DATA for a field not found. To use one definition across projects, FixSqlColNames
 * redirects it to a schema's own column and Widen grows its sizes.
 */
#include <QRegularExpression>
#include <algorithm>
#include <base/data/AuditorBase.h>
#include <base/data/OwnTransaction.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlIdentifier.h>
#include <base/data/SqlStatus.h>
#include <model/data/CustomFields.h>

namespace CustomFields {

namespace {

// A number field holds at most this many digits.
constexpr int kCustomNumberDigits = 15;
constexpr int kCustomTextWidth = 4000;

// Id 42 gives CF42. The name is made from a number alone, so it can stand in SQL text, and
// FixSqlColNames recognises custom columns by this pattern.
CString customFieldColumn(qint64 id)
{
    return CString(QStringLiteral("CF%1").arg(id));
}

// The column type of a field's values; empty for a type or size a field cannot have.
QString customFieldSqlType(int type, int width, int decimals)
{
    switch (type) {
    case FieldTypeInt:
    case FieldTypeShort:
    case FieldTypeEnum:
    case FieldTypeBool:
        return QStringLiteral("INTEGER");
    case FieldTypeId:
        return QStringLiteral("BIGINT");
    case FieldTypeDouble:
        // Decimals must stay below the width so that at least one whole digit remains: width 15
        // with 14 decimals passes, 15 with 15 gives the empty string.
        return width > 0 && width <= kCustomNumberDigits && decimals >= 0 && decimals < width
                   ? QStringLiteral("DOUBLE PRECISION")
                   : QString();
    case FieldTypeDate:
        return QStringLiteral("DOUBLE PRECISION");
    case FieldTypeChars:
    case FieldTypeCString:
        return width > 0 && width <= kCustomTextWidth ? QStringLiteral("VARCHAR(%1)").arg(width) : QString();
    default:
        return QString();
    }
}

int customFieldSchemaPrefix(const QString& schema, QString& out)
{
    // A schema name cannot be bound as a parameter and goes into the SQL as text, so it has to
    // pass IsValid first. An empty schema gives no prefix and leaves the table names unqualified.
    if (!schema.isEmpty() && !SqlIdentifier::IsValid(schema))
        return SQL_ERR_IDENTIFIER;
    out = schema.isEmpty() ? QString() : SqlIdentifier::Canonical(schema) + u'.';
    return 0;
}

FieldDef customFieldOf(int kind, qint64 id, const QString& name, int type, int width, int decimals)
{
    // Id 42 becomes field id -42 and column CF42; Remove and FindInFamily negate the field id to
    // get back to the row. The user's name goes into the title only, not into the column name.
    FieldDef field(-int(id), type, 0, width, decimals, 0.0, 0.0, true, 0, 0, TableOf(kind),
                   customFieldColumn(id));
    field.title = CString(name);
    return field;
}

// The kind's fields, those named `name` only when it is not null.
int readCustomFields(SqlConnection& connection, const QString& schema, int kind, const QString& name,
                     FieldDefs& out)
{
    out.clear();
    QString prefix;
    if (const int rc = customFieldSchemaPrefix(schema, prefix))
        return rc;
    SqlCursor cursor(false, &connection);
    const QString sql =
        QStringLiteral(
            "SELECT ID, NAME, TYPE, SIZE1, SIZE2 FROM %1CUSTOMFIELD WHERE KIND = :kind%2 ORDER BY ID")
            .arg(prefix, name.isNull() ? QString() : QStringLiteral(" AND NAME = :name"));
    // A null name drops both the condition and its parameter, since the statement then has no
    // :name to bind; List relies on this to get every field of the kind.
    int rc = name.isNull() ? cursor.Execute(sql, {{"kind", kind}})
                           : cursor.Execute(sql, {{"kind", kind}, {"name", name}});
    while (rc == 0 && (rc = cursor.Fetch()) == 0)
        out.Append(customFieldOf(kind, cursor.Int(0), cursor.Text(1), int(cursor.Int(2)), int(cursor.Int(3)),
                                 int(cursor.Int(4))));
    // Running out of rows is the normal end of the loop and counts as success. After another error
    // `out` keeps the rows read before it.
    return rc == SQL_NO_DATA ? 0 : rc;
}

bool customFieldIsText(int type)
{
    return type == FieldTypeChars || type == FieldTypeCString;
}

} // namespace

bool Fits(const FieldDef& column, const FieldDef& field)
{
    // Types are compared, not SQL column types: an int and a short field are both INTEGER columns,
    // yet neither fits the other. Sizes play no part; Widen deals with those.
    return column.type == field.type || (customFieldIsText(column.type) && customFieldIsText(field.type));
}

CString TableOf(int kind)
{
    // Takes a single kind, not a mask: 3 (vial and result together) gives the empty name, which
    // Add refuses.
    switch (kind) {
    case KindVial:
        return "VIAL";
    case KindResult:
        return "RESULT";
    case KindPeak:
        return "PEAK";
    case KindSampleSet:
        return "SAMPLESET";
    default:
        return CString();
    }
}

int Add(SqlConnection& connection, const QString& schema, int kind, const CString& name, int type, int width,
        int decimals, FieldDef& out)
{
    // Kind, type, size, name and schema are all checked before NextId, so refused input uses up no
    // id.
    const QString sqlType = customFieldSqlType(type, width, decimals);
    const QString trimmed = name.toQString().trimmed();
    if (TableOf(kind).IsEmpty() || sqlType.isEmpty() || trimmed.isEmpty())
        return FIELD_INVALID;
    QString prefix;
    if (const int rc = customFieldSchemaPrefix(schema, prefix))
        return rc;
    // The family numbers every project's fields: a window of several projects tells them apart by id.
    SqlConnection* shared = nullptr;
    if (const int rc = SqlConnection::SharedOn(connection.Location(), shared))
        return rc;
    quint32 id = 0;
    if (const int rc = shared->NextId(id))
        return rc;
    // The row goes in before the column is added, so a name rejected as a duplicate returns here
    // with the kind's table still unaltered.
    SqlCursor insert(false, &connection);
    if (const int rc =
            insert.Execute(QStringLiteral("INSERT INTO %1CUSTOMFIELD (ID, KIND, NAME, TYPE, SIZE1, SIZE2) "
                                          "VALUES (:id, :kind, :name, :type, :width, :decimals)")
                               .arg(prefix),
                           {{"id", qint64(id)},
                            {"kind", kind},
                            {"name", trimmed},
                            {"type", type},
                            {"width", width},
                            {"decimals", decimals}}))
        return rc;
    // The column's name and type are this program's own text, never the user's.
    SqlCursor alter(false, &connection);
    if (const int rc = alter.Execute(
            QStringLiteral("ALTER TABLE %1%2 ADD COLUMN %3 %4")
                .arg(prefix, TableOf(kind).toQString(), customFieldColumn(id).toQString(), sqlType)))
        return rc;
    out = customFieldOf(kind, id, trimmed, type, width, decimals);
    return 0;
}

int Remove(SqlConnection& connection, const QString& schema, int kind, const CString& name)
{
    // Row, column name and audit key all follow from the id found here; an unknown name returns
    // SQL_NO_DATA before the transaction starts.
    FieldDef field;
    if (const int rc = Existing(connection, schema, kind, name, field))
        return rc;
    QString prefix;
    if (const int rc = customFieldSchemaPrefix(schema, prefix))
        return rc;
    const qint64 id = -qint64(field.id);
    return InOwnTransaction(connection, [&] {
        SqlCursor cursor(false, &connection);
        // Each step runs only when the one before it returned 0, and the first error becomes the
        // result, so a failed removal gets no audit record.
        int rc = cursor.Execute(QStringLiteral("DELETE FROM %1CUSTOMFIELD WHERE ID = :id").arg(prefix),
                                {{"id", id}});
        // The column's name is this program's own text, never the user's.
        if (rc == 0)
            rc = cursor.Execute(
                QStringLiteral("ALTER TABLE %1%2 DROP COLUMN %3")
                    .arg(prefix, TableOf(kind).toQString(), customFieldColumn(id).toQString()));
        if (rc == 0)
            rc = AuditorBase::CreateKeyed(AuditorBase::CustomFieldRemoved,
                                          AuditorBase::MakeCustomFieldRecordKey(quint32(id)), field.title);
        return rc;
    });
}

int List(SqlConnection& connection, const QString& schema, int kind, FieldDefs& out)
{
    return readCustomFields(connection, schema, kind, QString(), out);
}

int Existing(SqlConnection& connection, const QString& schema, int kind, const CString& name, FieldDef& out)
{
    FieldDefs found;
    if (const int rc = readCustomFields(connection, schema, kind, name.toQString().trimmed(), found))
        return rc;
    if (found.empty())
        return SQL_NO_DATA;
    out = found.front();
    return 0;
}

int FindInFamily(SqlConnection& connection, int fieldId, FieldDef& out)
{
    // Custom fields carry negative field ids, so zero or a positive id needs no search.
    if (fieldId >= 0)
        return SQL_NO_DATA;
    SqlConnection* shared = nullptr;
    if (const int rc = SqlConnection::SharedOn(connection.Location(), shared))
        return rc;
    Projects projects;
    if (const int rc = projects.Fetch(*shared, CString(), 0))
        return rc;
    for (const ProjectBase& project : projects) {
        QString prefix;
        if (const int rc = customFieldSchemaPrefix(project.GetSchema().toQString(), prefix))
            return rc;
        SqlCursor cursor(false, &connection);
        int rc = cursor.Execute(
            QStringLiteral("SELECT KIND, NAME, TYPE, SIZE1, SIZE2 FROM %1CUSTOMFIELD WHERE ID = :id")
                .arg(prefix),
            {{"id", -qint64(fieldId)}});
        if (rc == 0 && (rc = cursor.Fetch()) == 0) {
            out = customFieldOf(int(cursor.Int(0)), -qint64(fieldId), cursor.Text(1), int(cursor.Int(2)),
                                int(cursor.Int(3)), int(cursor.Int(4)));
            return 0;
        }
        // A project without the id only moves the search on. Another error ends it, because the
        // field might be in the project that could not be read.
        if (rc != SQL_NO_DATA)
            return rc;
    }
    return SQL_NO_DATA;
}

int OfTables(SqlConnection& connection, const QString& schema, const std::set<CString>& tables,
             FieldDefs& out)
{
    out.clear();
    // The result follows the order of kKinds, not that of `tables`: sample sets, vials, results,
    // then peaks.
    for (int kind : kKinds) {
        if (!tables.count(TableOf(kind)))
            continue;
        FieldDefs fields;
        if (const int rc = List(connection, schema, kind, fields))
            return rc;
        out.Append(fields);
    }
    return 0;
}

int FixSqlColNames(SqlConnection& connection, const QString& schema, int kind, FieldDefs& columns)
{
    FieldDefs held;
    if (const int rc = List(connection, schema, kind, held))
        return rc;
    const CString table = TableOf(kind);
    for (FieldDef& column : columns) {
        static const QRegularExpression valueColumn(QStringLiteral("^CF[0-9]+$"));
        // Columns of other tables and the kind's built-in columns stay as they are. So does a
        // column whose table an earlier call emptied, so trying another schema needs a fresh copy
        // of the definitions.
        if (column.table != table || !valueColumn.match(column.column.toQString()).hasMatch())
            continue;
        // The title links fields across projects because ids differ: a column CF12 titled "Batch"
        // becomes CF57 where the schema keeps its "Batch" field under id 57.
        const auto same = std::find_if(held.begin(), held.end(), [&](const FieldDef& field) {
            return field.title == column.title && Fits(column, field);
        });
        if (same == held.end())
            column.table = CString();
        else
            column.column = same->column;
    }
    return 0;
}

void Widen(FieldDef& column, const FieldDef& project)
{
    // Types other than double have no decimals to balance, so the larger width is enough.
    if (column.type != FieldTypeDouble) {
        column.width = std::max(column.width, project.width);
        return;
    }
    if (project.width <= column.width)
        return;
    const int width = column.width;
    const int decimals = column.decimals;
    if (project.decimals > decimals) {
        // The project's size replaces the column's when it has at least as many whole digits too:
        // 8 with 2 decimals and 10 with 4 both leave 6, giving 10 with 4.
        if (project.width - project.decimals >= width - decimals) {
            column.width = project.width;
            column.decimals = project.decimals;
            return;
        }
        column.width = project.width + project.decimals - decimals;
        column.decimals = project.decimals;
        if (column.width > kCustomNumberDigits) {
            column.width = kCustomNumberDigits;
            column.decimals = decimals - project.width + kCustomNumberDigits;
        }
        return;
    }
    // The project has no more decimals than the column, so the column keeps its own and adds them
    // to the project's whole digits: 8 with 4 and 10 with 2 give 10 - 2 + 4 = 12 with 4, capped at
    // 15.
    column.width = project.width;
    if (decimals > project.decimals)
        column.width = std::min(kCustomNumberDigits, project.width - project.decimals + decimals);
}

} // namespace CustomFields
