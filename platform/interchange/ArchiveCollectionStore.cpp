/*
 * Stores an open archive in the current project within one transaction. Store works in two phases:
 * it first fills maps from archived to target ids, method versions and custom columns, then copies
 * the tables row by row and rewrites the values through those maps. The maps must be complete
 * before the first row is copied, because a row may link to one that is copied later.
 * StoreObjectsInDatabase wraps this in the transaction and adds the audit record.
 */
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTimeZone>
#include <base/data/AuditorBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <interchange/ArchiveCollection.h>
#include <interchange/ArchiveTables.h>
#include <interchange/InterchangeStatus.h>
#include <model/data/CustomFields.h>

namespace {

// Reads a date in ISO form or, failing that, as plain date and time. Text in neither form gives an
// invalid stamp.
QDateTime archivedStamp(const QVariant& value)
{
    QDateTime stamp = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!stamp.isValid())
        stamp = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Text without a zone is parsed as local time. Its clock reading is kept and declared UTC:
    // 10:00 becomes 10:00 UTC and is not shifted by the local offset.
    if (stamp.isValid() && stamp.timeSpec() == Qt::LocalTime)
        stamp.setTimeZone(QTimeZone::utc());
    return stamp;
}

// Expects an upper-case name: CF12 matches, while CF, CFA or XCF12 do not.
bool isCustomFieldColumn(const QString& column)
{
    static const QRegularExpression pattern(QStringLiteral("^CF[0-9]+$"));
    return pattern.match(column).hasMatch();
}

} // namespace

// One store of an archive into the target project, inside one transaction: new ids first, so that every
// link can be followed whatever order the rows come in, then the tables parents first.
class ArchiveCollection::Store
{
public:
    Store(ArchiveCollection& owner, SqlConnection& target)
        : m_owner(owner), m_file(owner.m_file), m_target(target)
    {
    }

    // The steps depend on their order: assignCustomFields may add fields to the target, and
    // mapCustomColumns then has to find them. The first failing step ends the run.
    int run()
    {
        int rc = assignIds();
        if (rc == 0)
            rc = assignMethods();
        if (rc == 0)
            rc = assignCustomFields();
        if (rc == 0)
            rc = mapCustomColumns();
        // Tables are copied in the order of ArchiveTables. CUSTOMFIELD is left out because
        // assignCustomFields has already dealt with its rows.
        for (const ArchiveTable& table : ArchiveTables::All())
            if (rc == 0 && m_file.RowTables().contains(table.name) &&
                table.name != QLatin1String("CUSTOMFIELD"))
                rc = copyTable(table);
        return rc;
    }

private:
    // Draws a new target id for each row of the archived tables that have an id column. METHOD and
    // CUSTOMFIELD are passed over, since their rows may give way to ones the target already has.
    int assignIds()
    {
        for (const ArchiveTable& table : ArchiveTables::All()) {
            if (table.idColumn.isEmpty() || table.name == QLatin1String("METHOD") ||
                table.name == QLatin1String("CUSTOMFIELD") || !m_file.RowTables().contains(table.name))
                continue;
            ArchiveFile::Statement ids(m_file,
                                       QStringLiteral("SELECT %1 FROM %2").arg(table.idColumn, table.name));
            for (bool row = ids.Run(); row; row = ids.Next()) {
                quint32 id = 0;
                if (const int rc = m_target.NextId(id))
                    return rc;
                m_ids[table.name].insert(ids.Value(0).toLongLong(), id);
            }
            // An empty table ends the loop just as a failed query does, so the statement itself is
            // asked which it was.
            if (ids.Failed() || !ids.IsValid())
                return XFER_MALFORMED;
        }
        return 0;
    }

    // An allowed method becomes the newest version of its name in the target; one left out leaves the
    // rows that used it with the target's own method of that name, or none.
    int assignMethods()
    {
        // Without archived methods there is no id map for METHOD, and links to methods are then
        // treated by rowValues like other links that lead outside the archive.
        if (!m_file.RowTables().contains(QStringLiteral("METHOD")))
            return 0;
        // Ordering by version keeps the sequence of a method's history: archived versions 3 and 5
        // become 8 and 9 when the target's highest is 7.
        ArchiveFile::Statement methods(
            m_file, QStringLiteral("SELECT ID, NAME, TYPE FROM METHOD ORDER BY NAME, TYPE, VERSION"));
        QHash<QString, int> nextVersion;
        for (bool row = methods.Run(); row; row = methods.Next()) {
            const qint64 archived = methods.Value(0).toLongLong();
            const QString name = methods.Value(1).toString();
            const int type = int(methods.Value(2).toLongLong());
            bool keepExisting = false;
            const bool allowed = m_owner.methodAllowed(name, type, keepExisting);
            qint64 current = 0;
            // The target's current method is looked up only where it may stand in for the archived
            // one.
            if (!allowed || keepExisting) {
                if (const int rc =
                        targetMethod(name, type, QStringLiteral("ISCURRENT = 1 AND REMOVED = 0"), current))
                    return rc;
            }
            // A method left out, or one the target already has and keeps, is not stored. If the
            // target has a current one, the archived id is mapped to it, so that copied rows refer
            // to that method; otherwise the id stays unmapped. A method with keepExisting that the
            // target lacks goes on to be stored.
            if (!allowed || current != 0) {
                m_skippedMethods.insert(archived);
                if (current != 0)
                    m_ids[QStringLiteral("METHOD")].insert(archived, current);
                continue;
            }
            const QString key = QStringLiteral("%1|%2").arg(type).arg(name);
            // The target is asked once for each type and name; further versions from the archive
            // count on from there.
            if (!nextVersion.contains(key)) {
                qint64 newest = 0;
                // The condition 1 = 1 takes in removed and superseded versions as well, so a new
                // version number does not repeat one of theirs. Where there is no version, newest
                // is 0 and numbering starts at 1.
                if (const int rc = targetMethod(name, type, QStringLiteral("1 = 1"), newest, true))
                    return rc;
                nextVersion[key] = int(newest) + 1;
            }
            quint32 id = 0;
            if (const int rc = m_target.NextId(id))
                return rc;
            m_ids[QStringLiteral("METHOD")].insert(archived, id);
            m_methodVersion.insert(archived, nextVersion[key]++);
        }
        return methods.Failed() || !methods.IsValid() ? XFER_MALFORMED : 0;
    }

    // The id (or with `version` the highest version) of the target's method of that name and type.
    int targetMethod(const QString& name, int type, const QString& condition, qint64& out,
                     bool version = false)
    {
        // The condition is fixed text from assignMethods and goes into the SQL directly; name and
        // type, which come from the archive, are bound.
        SqlCursor cursor(false, &m_target);
        const QString sql =
            QStringLiteral("SELECT %1 FROM METHOD WHERE NAME = :name AND TYPE = :type AND %2")
                .arg(version ? QStringLiteral("MAX(VERSION)") : QStringLiteral("ID"), condition);
        int rc = cursor.Execute(sql, {{"name", name}, {"type", type}});
        if (rc == 0)
            rc = cursor.Fetch();
        // No match shows in two ways: the id query returns no row, while MAX returns one row
        // holding null. Both give 0, which callers read as "none".
        out = rc == 0 && !cursor.IsNull(0) ? cursor.Int(0) : 0;
        return rc == SQL_NO_DATA ? 0 : rc;
    }

    // A copied custom field joins the target's fields of its kind unless one of that name is there.
    int assignCustomFields()
    {
        if (!m_file.RowTables().contains(QStringLiteral("CUSTOMFIELD")))
            return 0;
        ArchiveFile::Statement fields(
            m_file, QStringLiteral("SELECT ID, KIND, NAME, TYPE, SIZE1, SIZE2 FROM CUSTOMFIELD"));
        for (bool row = fields.Run(); row; row = fields.Next()) {
            const int kind = int(fields.Value(1).toLongLong());
            const CString name(fields.Value(2).toString());
            FieldDef field;
            // SQL_NO_DATA means the target has no such field, and just then one is added. An
            // existing field is left as it is, even when its type differs; mapCustomColumns judges
            // later whether values fit it.
            int rc = CustomFields::Existing(m_target, QString(), kind, name, field);
            if (rc == SQL_NO_DATA)
                rc = CustomFields::Add(m_target, QString(), kind, name, int(fields.Value(3).toLongLong()),
                                       int(fields.Value(4).toLongLong()), int(fields.Value(5).toLongLong()),
                                       field);
            if (rc != 0)
                return rc;
        }
        return fields.Failed() || !fields.IsValid() ? XFER_MALFORMED : 0;
    }

    // Custom values sit in a column named after the field's id, which differs between projects: a value
    // follows its field's name to the target's field of that name and a fitting type.
    int mapCustomColumns()
    {
        // Fills m_columnOf: if field 12 is called "Batch" in the archive and the target's "Batch"
        // of that kind is stored in CF40, then CF12 maps to CF40. A field that is missing or does
        // not fit gets no entry, and copyTable then leaves its column out.
        ArchiveFile::Statement fields(
            m_file, QStringLiteral("SELECT KIND, ID, NAME, TYPE, SIZE1, SIZE2 FROM ARCHIVED_CFIELDS"));
        for (bool row = fields.Run(); row; row = fields.Next()) {
            const int kind = int(fields.Value(0).toLongLong());
            FieldDef target;
            const int rc = CustomFields::Existing(m_target, QString(), kind,
                                                  CString(fields.Value(2).toString()), target);
            if (rc == SQL_NO_DATA)
                continue;
            if (rc != 0)
                return rc;
            // Carries just the archived type and sizes, as the other side of the comparison in
            // Fits.
            FieldDef archived(0, int(fields.Value(3).toLongLong()), 0, int(fields.Value(4).toLongLong()),
                              int(fields.Value(5).toLongLong()), 0.0, 0.0, true, 0, 0, CString(), CString());
            if (CustomFields::Fits(target, archived))
                m_columnOf.insert(QStringLiteral("CF%1").arg(fields.Value(1).toLongLong()),
                                  target.column.toQString());
        }
        return fields.Failed() || !fields.IsValid() ? XFER_MALFORMED : 0;
    }

    // The condition 1 = 0 selects no rows, but the cursor still describes the table's columns.
    // SQL_NO_DATA is therefore a good outcome here.
    int targetColumns(const QString& table, QSet<QString>& out)
    {
        SqlCursor cursor(false, &m_target);
        const int rc = cursor.Execute(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
        if (rc != 0 && rc != SQL_NO_DATA)
            return rc;
        for (int column = 0; column < cursor.ColumnCount(); ++column)
            out.insert(cursor.ColumnName(column).toUpper());
        return 0;
    }

    // Copies the columns that both sides have. A column the target lacks is dropped without an
    // error, so projects whose tables differ in their columns can still exchange rows.
    int copyTable(const ArchiveTable& table)
    {
        QSet<QString> columns;
        if (const int rc = targetColumns(table.name, columns))
            return rc;
        ArchiveFile::Statement rows(m_file, QStringLiteral("SELECT * FROM %1").arg(table.name));
        // Run already stands on the first row, so the copying loop below starts with it and moves
        // on with Next.
        bool row = rows.Run();
        // Only the target's own column names ever reach its SQL; the archive's merely select them.
        std::vector<int> sourceColumns;
        QStringList targetNames;
        for (int column = 0; column < rows.ColumnCount(); ++column) {
            const QString name = rows.ColumnName(column).toUpper();
            // A custom column without an entry in m_columnOf gives an empty name and is dropped by
            // the test that follows.
            const QString target = isCustomFieldColumn(name) ? m_columnOf.value(name) : name;
            // If two archived fields lead to the same target column, the first one fills it;
            // naming a column twice would make the insert invalid.
            if (!target.isEmpty() && columns.contains(target) && !targetNames.contains(target)) {
                // sourceColumns and targetNames grow together: position i in both, in the row's
                // values and in the bind :vi means the same column.
                sourceColumns.push_back(column);
                targetNames << target;
            }
        }
        QStringList binds;
        for (int i = 0; i < targetNames.size(); ++i)
            binds << QStringLiteral(":v%1").arg(i);
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table.name, targetNames.join(u','), binds.join(u','));
        for (; row; row = rows.Next()) {
            std::vector<QVariant> values;
            // A row that cannot be stored is passed over, and the rest of the table goes on.
            if (!rowValues(table, rows, sourceColumns, values))
                continue;
            // Runs after the values are renewed and before the insert, because it may still change
            // them, clear the way in the target or turn the row down.
            if (const int rc = beforeInsert(table, rows, sourceColumns, targetNames, values)) {
                if (rc == kSkipRow)
                    continue;
                return rc;
            }
            SqlCursor cursor(false, &m_target);
            int rc = cursor.Prepare(insert);
            for (int i = 0; rc == 0 && i < int(values.size()); ++i)
                rc = cursor.Bind(binds[i], values[size_t(i)]);
            if (rc == 0)
                rc = cursor.Execute();
            if (rc != 0)
                return rc;
        }
        return rows.Failed() || !rows.IsValid() ? XFER_MALFORMED : 0;
    }

    // The row's values for the target: own id and links renewed, dates parsed; false for a row that
    // cannot be stored (a required link outside the archive, a method left out).
    bool rowValues(const ArchiveTable& table, const ArchiveFile::Statement& rows,
                   const std::vector<int>& sourceColumns, std::vector<QVariant>& out)
    {
        for (int column : sourceColumns) {
            const QString name = rows.ColumnName(column).toUpper();
            QVariant value = rows.Value(column);
            // The row's own id is treated as a link to its own table, so the same lookup renews
            // ids and links.
            const QString link =
                name == table.idColumn ? table.name : ArchiveTables::LinkTarget(table.name, name);
            // The id map may lead a skipped method to the target's own one, so inserting the row
            // would use that method's id a second time.
            if (table.name == QLatin1String("METHOD") && name == QLatin1String("ID") &&
                m_skippedMethods.contains(value.toLongLong()))
                return false;
            if (!link.isEmpty() && !value.isNull()) {
                const auto& ids = m_ids[link];
                const auto found = ids.find(value.toLongLong());
                // A link to a row outside the archive drops the row when the table requires that
                // link; otherwise the link is stored as null. Keeping the old number could point
                // at an unrelated row of the target.
                if (found == ids.end() && table.requiredLinks.contains(name))
                    return false;
                value = found == ids.end() ? QVariant() : QVariant(qint64(found.value()));
            } else if (ArchiveTables::IsDroppedLink(name))
                value = QVariant();
            else if (ArchiveTables::IsTimestamp(name) && !value.isNull())
                value = archivedStamp(value);
            out.push_back(value);
        }
        return true;
    }

    static constexpr int kSkipRow = -1;

    // Methods get their new version and become current; a view filter replaces the target's of that name.
    int beforeInsert(const ArchiveTable& table, const ArchiveFile::Statement& rows,
                     const std::vector<int>& sourceColumns, const QStringList& names,
                     std::vector<QVariant>& values)
    {
        // Reads a value by its target column name. The column must be among names, since a missing
        // one would give index -1; that is why the checks come before its use.
        auto valueOf = [&](const char* column) {
            return values[size_t(names.indexOf(QLatin1String(column)))];
        };
        if (table.name == QLatin1String("VIEWFILTER")) {
            if (!names.contains(QLatin1String("NAME")) || !names.contains(QLatin1String("TYPE")))
                return XFER_MALFORMED;
            if (!m_owner.viewFilterAllowed(valueOf("NAME").toString(), valueOf("TYPE").toInt()))
                return kSkipRow;
            // The old filter is deleted in the same transaction that inserts the new one, so a
            // later failure does not cost the target its filter.
            SqlCursor remove(false, &m_target);
            return remove.Execute(
                QStringLiteral("DELETE FROM VIEWFILTER WHERE TYPE = :type AND NAME = :name"),
                {{"type", valueOf("TYPE")}, {"name", valueOf("NAME")}});
        }
        if (table.name != QLatin1String("METHOD"))
            return 0;
        const int idIndex = int(names.indexOf(QLatin1String("ID")));
        const int versionIndex = int(names.indexOf(QLatin1String("VERSION")));
        if (idIndex < 0 || versionIndex < 0 || !names.contains(QLatin1String("ISCURRENT")))
            return XFER_MALFORMED;
        // By now values holds the new id, while m_methodVersion is keyed by the archived one, so
        // the id is read again from the archive row.
        const qint64 archivedId = rows.Value(sourceColumns[size_t(idIndex)]).toLongLong();
        values[size_t(versionIndex)] = m_methodVersion.value(archivedId);
        // A version archived as not current is inserted that way and leaves the target's current
        // version in place.
        if (valueOf("ISCURRENT").toInt() != 1)
            return 0;
        // Runs just before the new current version is inserted; afterwards it would retire that
        // one too. NAME and TYPE are present by now, as assignMethods has already queried both
        // columns on both sides.
        SqlCursor retire(false, &m_target);
        return retire.Execute(
            QStringLiteral("UPDATE METHOD SET ISCURRENT = 0 WHERE NAME = :name AND TYPE = :type AND "
                           "ISCURRENT = 1"),
            {{"name", valueOf("NAME")}, {"type", valueOf("TYPE")}});
    }

    ArchiveCollection& m_owner;
    ArchiveFile& m_file;
    SqlConnection& m_target;
    // Archived id to target id, by table name. For METHOD the target id may belong to a method
    // that was there before.
    QHash<QString, QHash<qint64, qint64>> m_ids;
    // The version number each stored method gets, by archived id.
    QHash<qint64, int> m_methodVersion;
    // Archived ids of methods whose rows must not be inserted, whether or not m_ids leads them to
    // a method of the target.
    QSet<qint64> m_skippedMethods;
    // Archived custom column to target custom column. It is keyed by column name alone, without
    // the table.
    QHash<QString, QString> m_columnOf;
};

// Needs an open archive and a current project. Source node, project and object kind in the audit
// record come from the manifest, so ReadObjectsFromArchive must have run before.
int ArchiveCollection::StoreObjectsInDatabase(bool firstStore, bool)
{
    SqlConnection* target = SqlConnection::Current();
    if (!m_file.IsOpen() || !target)
        return fail(XFER_CANNOT_OPEN);
    int rc = target->Begin();
    if (rc == 0)
        rc = Store(*this, *target).run();
    // The audit record is written before the transaction ends, so a store whose record cannot be
    // written counts as failed.
    if (rc == 0) {
        const ProjectContext* context = ProjectContext::Current();
        AuditRecord record;
        record.user = context ? context->UserName() : CString();
        record.station = CString(QSysInfo::machineHostName());
        record.project = CString(target->Schema());
        record.text1 =
            CString(QStringLiteral("%1$%2").arg(m_sourceNode.toQString(), m_sourceProject.toQString()));
        record.text2 = CString(QString::number(m_objectKind));
        record.text3 = CString(firstStore ? QStringLiteral("1") : QStringLiteral("0"));
        rc = AuditorBase::Write(*target, record);
    }
    // Finish receives the outcome so far, and its own result is what gets recorded and returned,
    // so a failure while ending the transaction reaches the caller too.
    return fail(target->Finish(rc));
}
