/*
 * Brings a schema up to date from the SQL files in the library's resources and keeps the record of
 * it in SCHEMA_MIGRATIONS. Apply first makes sure that the table exists with its checksum column,
 * then lets Check refuse a schema this program does not match, renames the records of moved
 * migrations, and runs what is not recorded, in name order. Reading the records translates former
 * names to current ones, which is why Check can run before the rename. Text supplies the expanded
 * SQL for both the checksum and the execution; the rewriting for the back end comes after the
 * checksum.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <base/data/Migrations.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <map>

namespace Migrations {
namespace {

// Name to checksum; an empty checksum for a migration recorded before checksums were kept.
using Recorded = std::map<QString, QString>;

// Migrations that moved into their library's number range after they had landed. A schema that records
// one under its former name has it: the record takes the current name, the text is the same.
struct FormerName
{
    SchemaKind kind;
    const char* former;
    const char* current;
};
// The lookup is a single step: a migration that moves twice needs its older entry pointed at the
// newest name. Each current name must be a file of that kind, or Check refuses every schema that
// records it.
constexpr FormerName kFormerNames[] = {
    {SchemaKind::Project, "0130-acquisition-instrument-matches.sql",
     "0300-acquisition-instrument-matches.sql"},
    {SchemaKind::Project, "0180-base-data-audit-anchor.sql", "0004-base-data-audit-anchor.sql"},
    {SchemaKind::Project, "0210-model-data-distribution-names.sql", "0191-model-data-distribution-names.sql"},
    {SchemaKind::Project, "0240-base-data-audit-purge.sql", "0005-base-data-audit-purge.sql"},
    {SchemaKind::Project, "0260-model-data-result-processing-codes.sql",
     "0192-model-data-result-processing-codes.sql"},
    {SchemaKind::Project, "0280-model-data-gpc-curves.sql", "0193-model-data-gpc-curves.sql"},
    {SchemaKind::Project, "0300-model-data-vial-molar-masses.sql", "0194-model-data-vial-molar-masses.sql"},
    {SchemaKind::Shared, "0007-model-data-viewfilter.sql", "0100-model-data-viewfilter.sql"},
    {SchemaKind::Shared, "0016-acquisition-method-compatibility.sql",
     "0300-acquisition-method-compatibility.sql"},
    {SchemaKind::Shared, "0020-acquisition-catalogue-method-compatibility.sql",
     "0301-acquisition-catalogue-method-compatibility.sql"},
    {SchemaKind::Shared, "0044-processing-server-queue.sql", "0400-processing-server-queue.sql"},
    {SchemaKind::Shared, "0060-model-data-sample-archive.sql", "0101-model-data-sample-archive.sql"},
};

// The kind is compared too, because shared and project migrations are numbered independently. A
// name without an entry comes back unchanged, so unknown migrations stay visible to Check.
QString currentName(SchemaKind kind, const QString& recorded)
{
    for (const FormerName& renamed : kFormerNames)
        if (renamed.kind == kind && recorded == QLatin1String(renamed.former))
            return QString::fromLatin1(renamed.current);
    return recorded;
}

QString folderOf(SchemaKind kind)
{
    return kind == SchemaKind::Shared ? QStringLiteral(":/db/shared") : QStringLiteral(":/db/project");
}

// A file that cannot be opened and an empty one look the same to the callers; both count as
// unreadable.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Works line by line, keeping each line break with its line: "a\nb" gives "a\n" (start 0, end 2)
// and then "b" (start 2, end 3, no break found). Includes go one level deep: an "@include" line
// inside a common part is copied as it stands. Since the checksum is taken over this result,
// editing a common part changes the checksum of every migration that includes it.
QByteArray Text(SchemaKind kind, const QString& name)
{
    static const QByteArray directive("@include ");
    const QByteArray text = contentOf(folderOf(kind) + u'/' + name);
    QByteArray expanded;
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype newline = text.indexOf('\n', start);
        const qsizetype end = newline < 0 ? text.size() : newline + 1;
        const QByteArray line = text.sliced(start, end - start);
        start = end;
        if (!line.startsWith(directive)) {
            expanded += line;
            continue;
        }
        const QByteArray part = contentOf(QStringLiteral(":/db/common/") +
                                          QString::fromUtf8(line.sliced(directive.size()).trimmed()));
        // A part that cannot be read leaves the migration unreadable rather than silently shorter.
        if (part.isEmpty())
            return QByteArray();
        expanded += part;
    }
    return expanded;
}

namespace {

// Over the text as it ships, before the back end's rewriting, so both back ends record the same value.
QString checksumOf(const QByteArray& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

// What the migrations' text differs in between the back ends: BLOB columns, and migrations that hold what
// only the server has (its roles and functions), marked by their first line, which SQLite records as
// applied without running.
QString forBackend(QString text, SqlConnection::Backend backend)
{
    if (backend != SqlConnection::Backend::PostgreSQL &&
        text.startsWith(QLatin1String("-- PostgreSQL only\n")))
        return QString();
    if (backend == SqlConnection::Backend::PostgreSQL) {
        // Whole words in capitals are replaced, wherever they stand in the text: BLOB becomes
        // BYTEA, while BLOBS or X_BLOB stay.
        static const QRegularExpression blob(QStringLiteral("\\bBLOB\\b"));
        text.replace(blob, QStringLiteral("BYTEA"));
    }
    return text;
}

// What the schema records, under the current names.
int readRecorded(SqlConnection& connection, SchemaKind kind, Recorded& out, bool& hasChecksums)
{
    out.clear();
    SqlCursor cursor(false, &connection);
    // All columns are selected because a table from before checksums has no CHECKSUM column, and
    // naming it would make the query fail. The column names are compared in upper case since
    // PostgreSQL reports unquoted names in lower case.
    int rc = cursor.Execute(QStringLiteral("SELECT * FROM SCHEMA_MIGRATIONS"));
    int nameColumn = 0;
    int checksumColumn = -1;
    for (int c = 0; rc == 0 && c < cursor.ColumnCount(); ++c) {
        const QString column = cursor.ColumnName(c).toUpper();
        nameColumn = column == QLatin1String("NAME") ? c : nameColumn;
        checksumColumn = column == QLatin1String("CHECKSUM") ? c : checksumColumn;
    }
    hasChecksums = checksumColumn >= 0;
    // The loop ends with SQL_NO_DATA after the last row, which is turned into 0 below; any other
    // code is a real failure and reaches the caller.
    while (rc == 0 && (rc = cursor.Fetch()) == 0)
        out[currentName(kind, cursor.Text(nameColumn))] =
            hasChecksums ? cursor.Text(checksumColumn) : QString();
    return rc == SQL_NO_DATA ? 0 : rc;
}

// CREATE TABLE IF NOT EXISTS leaves an older table as it is, so the columns are read back to find
// out whether CHECKSUM has to be added.
int ensureTable(SqlConnection& connection, SchemaKind kind)
{
    int rc = connection.ExecScript(QStringLiteral("CREATE TABLE IF NOT EXISTS SCHEMA_MIGRATIONS ("
                                                  "NAME VARCHAR(200) PRIMARY KEY, "
                                                  "APPLIED TIMESTAMP DEFAULT CURRENT_TIMESTAMP, "
                                                  "CHECKSUM VARCHAR(64))"));
    Recorded recorded;
    bool hasChecksums = true;
    if (rc == 0)
        rc = readRecorded(connection, kind, recorded, hasChecksums);
    // A schema migrated before checksums were kept gets the column; its rows adopt the program's values.
    if (rc == 0 && !hasChecksums)
        rc = connection.ExecScript(
            QStringLiteral("ALTER TABLE SCHEMA_MIGRATIONS ADD COLUMN CHECKSUM VARCHAR(64)"));
    return rc;
}

// The records of migrations that moved take their current names.
int renameMoved(SqlConnection& connection, SchemaKind kind)
{
    // Where no record has the former name, the update matches no row and changes nothing, so this
    // can run at each Apply.
    int rc = 0;
    for (const FormerName& renamed : kFormerNames) {
        if (renamed.kind != kind || rc != 0)
            continue;
        SqlCursor cursor(true, &connection);
        rc = cursor.Execute(
            QStringLiteral("UPDATE SCHEMA_MIGRATIONS SET NAME = :current WHERE NAME = :former"),
            {{"current", QString::fromLatin1(renamed.current)},
             {"former", QString::fromLatin1(renamed.former)}});
    }
    return rc;
}

// Fills in the checksum of a migration recorded without one. The text that was applied back then
// is not known, so the program's present text becomes the reference for later checks.
int adopt(SqlConnection& connection, const QString& name, const QString& checksum)
{
    SqlCursor cursor(true, &connection);
    return cursor.Execute(
        QStringLiteral("UPDATE SCHEMA_MIGRATIONS SET CHECKSUM = :checksum WHERE NAME = :name"),
        {{"checksum", checksum}, {"name", name}});
}

// The script and its record share one transaction: either both are kept or neither is. A migration
// that ran without being recorded would run again at the next Apply, and one recorded without
// having run would be skipped.
int applyOne(SqlConnection& connection, const QString& name, const QByteArray& text)
{
    int rc = connection.Begin();
    if (rc == 0)
        rc = connection.ExecScript(forBackend(QString::fromUtf8(text), connection.GetBackend()));
    SqlCursor record(false, &connection);
    if (rc == 0)
        rc = record.Execute(
            QStringLiteral("INSERT INTO SCHEMA_MIGRATIONS (NAME, CHECKSUM) VALUES (:name, :checksum)"),
            {{"name", name}, {"checksum", checksumOf(text)}});
    if (rc == 0)
        rc = connection.Commit();
    if (rc != 0)
        connection.Rollback();
    return rc;
}

} // namespace

// The order is that of the names, so the four-digit number at the front has to keep its leading
// zeros.
QStringList Available(SchemaKind kind)
{
    return QDir(folderOf(kind)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

// Writes nothing and does not complain about migrations still to be applied. It needs the
// SCHEMA_MIGRATIONS table: without it, the code of the failed query comes back.
int Check(SqlConnection& connection, SchemaKind kind)
{
    Recorded recorded;
    bool hasChecksums = false;
    if (const int rc = readRecorded(connection, kind, recorded, hasChecksums); rc != 0)
        return rc;
    const QStringList known = Available(kind);
    const QString programVersion = known.isEmpty() ? QStringLiteral("none") : known.last();
    // The map is sorted by name, so its last entry is the schema's highest version, to set beside
    // the program's highest in the message.
    for (const auto& [name, checksum] : recorded) {
        if (!known.contains(name))
            return connection.Report(
                SQL_ERR_SCHEMA_NEWER,
                QStringLiteral("the schema %1 is at version %2; this program knows versions up to %3")
                    .arg(connection.Schema(), recorded.rbegin()->first, programVersion));
        // A record without a checksum passes, as there is nothing to compare; Apply fills it in
        // later.
        if (!checksum.isEmpty() && checksum != checksumOf(Text(kind, name)))
            return connection.Report(
                SQL_ERR_MIGRATION_CHANGED,
                QStringLiteral("the migration %1 applied to the schema %2 differs from this program's")
                    .arg(name, connection.Schema()));
    }
    return 0;
}

// A failure stops the run but keeps the migrations committed before it; `applied` then holds their
// names, and the next Apply goes on from there.
int Apply(SqlConnection& connection, SchemaKind kind, QStringList* applied)
{
    // Each migration begins and commits by itself, which would otherwise end or mix with the
    // caller's open transaction.
    if (connection.InTransaction())
        return connection.Report(SQL_ERR_TRANSACTION,
                                 QStringLiteral("migrations need their own transactions"));
    int rc = ensureTable(connection, kind);
    if (rc == 0)
        rc = Check(connection, kind);
    if (rc == 0)
        rc = renameMoved(connection, kind);
    Recorded recorded;
    bool hasChecksums = true;
    // Read after the rename, so that the names found here are the ones in the table and the update
    // in adopt finds its row.
    if (rc == 0)
        rc = readRecorded(connection, kind, recorded, hasChecksums);
    for (const QString& name : Available(kind)) {
        if (rc != 0)
            return rc;
        const QByteArray text = Text(kind, name);
        if (text.isEmpty())
            return connection.Report(SQL_ERR_GENERAL,
                                     QStringLiteral("migration %1 cannot be read").arg(name));
        // Looked up by name, not by the highest number: a schema that records 0300 still gets a
        // 0194 it lacks. With 0001 recorded with a checksum, 0002 without and 0003 missing, the
        // first is skipped, the second gets its checksum and the third runs.
        const auto it = recorded.find(name);
        if (it != recorded.end()) {
            if (it->second.isEmpty())
                rc = adopt(connection, name, checksumOf(text));
            continue;
        }
        rc = applyOne(connection, name, text);
        if (rc == 0 && applied)
            applied->append(name);
    }
    return rc;
}

} // namespace Migrations
