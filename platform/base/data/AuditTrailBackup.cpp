// The audit trail's backups: the binary one is an SQLite file of its own (".maa") holding the chosen
// records exactly as stored, so their chain can still be checked, with a manifest; the text one lists
// the same records for reading. Both are chosen by date with a bound value and written through
// OwnerOnlyFile.
#include <QFile>
#include <base/data/AuditorBase.h>
#include <base/data/OwnerOnlyFile.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <sqlite3.h>

namespace {

// ReadBackup compares this text with the manifest's format entry and refuses a file where it
// differs, so changing it makes existing backups unreadable.
constexpr const char* kBackupFormat = "kestrawn-audit-backup";
constexpr int kBackupVersion = 1;

// The chosen records in id order.
int readChosenRecords(SqlConnection& trail, const QDate& before, std::vector<StoredAuditRecord>& out)
{
    SqlCursor cursor(false, &trail);
    // The column list also fixes the order in which FromCursor, the text backup's cells and
    // ReadBackup's column numbers take the values; a column added or moved there has to be
    // followed in all of them.
    const QString select = QStringLiteral("SELECT %1 FROM AUDITTRAIL").arg(StoredAuditRecord::Columns());
    // An invalid day means no limit and chooses the whole trail. Otherwise the bound is exclusive:
    // a record dated exactly at the start of the day is left out.
    int rc = before.isValid() ? cursor.Execute(select + QStringLiteral(" WHERE DATED < :before ORDER BY ID"),
                                               {{"before", AuditorBase::StartOfDay(before)}})
                              : cursor.Execute(select + QStringLiteral(" ORDER BY ID"));
    // The loop ends on the first fetch that is not 0, be it the end of the rows or an error. Only
    // the end counts as success, so an empty choice is a valid backup of no records.
    while (rc == 0 && (rc = cursor.Fetch()) == 0)
        out.push_back(StoredAuditRecord::FromCursor(cursor));
    return rc == SQL_NO_DATA ? 0 : rc;
}

// An SQLite handle closed however the caller leaves.
struct BackupDatabase
{
    sqlite3* db = nullptr;
    // SQLite may hand back a handle even when opening failed, and closing a null one does nothing,
    // so this fits every way out. Statements must be finalized before it runs, or the close is
    // refused and the handle stays open.
    ~BackupDatabase() { sqlite3_close(db); }
    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
};

bool bindBackupText(sqlite3_stmt* statement, int index, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the bytes die with this
    // function while the statement runs later. The explicit length keeps text with a zero
    // character whole.
    return sqlite3_bind_text64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                               SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

// Runs one statement with text values bound in order.
bool runBackupStatement(sqlite3* db, const char* sql, const std::vector<QString>& values)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    // SQLite numbers parameters from 1, so values[0] goes to the first question mark. The first
    // failed bind stops the loop and the statement is not run, but it is still finalized below.
    for (size_t i = 0; ok && i < values.size(); ++i)
        ok = bindBackupText(statement, int(i) + 1, values[i]);
    ok = ok && sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return ok;
}

int writeBinaryBackup(const QString& file, const QString& schema, const QDate& before,
                      const std::vector<StoredAuditRecord>& records)
{
    BackupDatabase backup;
    // Without SQLITE_OPEN_CREATE the open fails when the file does not exist, so it has to be
    // there before this call; an empty file counts as an empty database.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &backup.db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK)
        return OwnerOnlyFile::kFileFailed;
    // No journal beside the file: a failed backup is thrown away whole.
    bool ok = backup.exec("PRAGMA journal_mode=OFF") && backup.exec("BEGIN") &&
              backup.exec("CREATE TABLE MANIFEST (NAME TEXT PRIMARY KEY, VALUE TEXT)") &&
              backup.exec("CREATE TABLE AUDITTRAIL (ID INTEGER PRIMARY KEY, DATED TEXT, ACTION INTEGER, USR "
                          "TEXT, STATION TEXT, PROJECT TEXT, TEXT1 TEXT, TEXT2 TEXT, TEXT3 TEXT, COMMENTS "
                          "TEXT, KEY TEXT, HASH TEXT)");
    // The record count lets ReadBackup notice missing rows. An empty "before" stands for the whole
    // trail and reads back as an invalid date.
    const std::pair<const char*, QString> manifest[] = {
        {"format", QString::fromLatin1(kBackupFormat)},
        {"version", QString::number(kBackupVersion)},
        {"schema", schema},
        {"before", before.isValid() ? before.toString(Qt::ISODate) : QString()},
        {"records", QString::number(records.size())},
    };
    for (const auto& [name, value] : manifest)
        ok = ok && runBackupStatement(backup.db, "INSERT INTO MANIFEST (NAME, VALUE) VALUES (?, ?)",
                                      {QString::fromLatin1(name), value});
    // All values are bound as text; the INTEGER columns turn "17" into the number 17 through their
    // affinity, while the hashed texts stay as they are. After one failed insert the rest are
    // skipped and nothing is committed.
    for (const StoredAuditRecord& r : records)
        ok = ok &&
             runBackupStatement(
                 backup.db,
                 "INSERT INTO AUDITTRAIL (ID, DATED, ACTION, USR, STATION, PROJECT, TEXT1, TEXT2, TEXT3, "
                 "COMMENTS, KEY, HASH) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {QString::number(r.id), r.dated, QString::number(r.record.action), r.record.user.toQString(),
                  r.record.station.toQString(), r.record.project.toQString(), r.record.text1.toQString(),
                  r.record.text2.toQString(), r.record.text3.toQString(), r.record.comment.toQString(),
                  r.record.key.toQString(), r.hash});
    ok = ok && backup.exec("COMMIT");
    return ok ? 0 : OwnerOnlyFile::kFileFailed;
}

// Tabs and line ends inside a value would split it into columns or lines.
QString backupTextCell(const QString& value)
{
    // Each character becomes one space, so a Windows line end turns into two. This changes the
    // value, which is why hashes can be checked from the binary backup but not always from the
    // text.
    QString cell = value;
    cell.replace(QLatin1Char('\t'), QLatin1Char(' '));
    cell.replace(QLatin1Char('\r'), QLatin1Char(' '));
    cell.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return cell;
}

} // namespace

// The day begins at local midnight and is then expressed in UTC: at UTC+2, the 10th starts at
// 22:00 on the 9th. Purge takes its limit from here as well, so a backup and a purge given the
// same day agree on it.
QDateTime AuditorBase::StartOfDay(const QDate& day)
{
    return day.startOfDay().toUTC();
}

// The records are read in full before the file is begun, so a failed query returns its own error
// and leaves the path alone. They are all held in memory meanwhile.
int AuditorBase::Backup(SqlConnection& trail, const QString& path, const QDate& before)
{
    std::vector<StoredAuditRecord> records;
    if (const int rc = readChosenRecords(trail, before, records))
        return rc;
    return OwnerOnlyFile::Write(path, false, [&](const QString& file) {
        return writeBinaryBackup(file, trail.Schema(), before, records);
    });
}

int AuditorBase::BackupText(SqlConnection& trail, const QString& path, const QDate& before)
{
    std::vector<StoredAuditRecord> records;
    if (const int rc = readChosenRecords(trail, before, records))
        return rc;
    // The heading line is the column list itself with its separators turned into tabs, so the
    // cells below must keep that order.
    QString text = StoredAuditRecord::Columns();
    text.replace(QStringLiteral(", "), QStringLiteral("\t"));
    text += QStringLiteral("\n");
    for (const StoredAuditRecord& r : records) {
        const QStringList cells{QString::number(r.id),
                                r.dated,
                                QString::number(r.record.action),
                                r.record.user.toQString(),
                                r.record.station.toQString(),
                                r.record.project.toQString(),
                                r.record.text1.toQString(),
                                r.record.text2.toQString(),
                                r.record.text3.toQString(),
                                r.record.comment.toQString(),
                                r.record.key.toQString(),
                                r.hash};
        QStringList line;
        for (const QString& cell : cells)
            line << backupTextCell(cell);
        text += line.join(QLatin1Char('\t')) + QStringLiteral("\n");
    }
    return OwnerOnlyFile::Write(path, true, [&](const QString& file) {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return OwnerOnlyFile::kFileFailed;
        const QByteArray bytes = text.toUtf8();
        // The flush belongs to the check: write may only fill a buffer, and a full disk can show
        // first when the buffer goes out.
        return out.write(bytes) == bytes.size() && out.flush() ? 0 : OwnerOnlyFile::kFileFailed;
    });
}

// Reads the manifest first and the records only if the format matches. The hashes are returned as
// stored and not checked here; that is left to the caller. On failure the outputs may already be
// partly filled, so they count only when the result is 0.
int AuditorBase::ReadBackup(const QString& path, BackupManifest& manifest,
                            std::vector<StoredAuditRecord>& out)
{
    manifest = BackupManifest();
    out.clear();
    BackupDatabase backup;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &backup.db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        return SQL_ERR_DAMAGED;
    sqlite3_stmt* statement = nullptr;
    // It captures the statement variable by reference, so the same helper serves the manifest
    // query and, after the second prepare, the record query. A null column gives a null string.
    auto text = [&](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
    };
    bool isBackup = false;
    if (sqlite3_prepare_v2(backup.db, "SELECT NAME, VALUE FROM MANIFEST", -1, &statement, nullptr) !=
        SQLITE_OK)
        return SQL_ERR_DAMAGED;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const QString name = text(0);
        if (name == QLatin1String("format"))
            isBackup = text(1) == QLatin1String(kBackupFormat);
        else if (name == QLatin1String("schema"))
            manifest.schema = text(1);
        else if (name == QLatin1String("before"))
            manifest.before = QDate::fromString(text(1), Qt::ISODate);
        else if (name == QLatin1String("records"))
            manifest.records = text(1).toLongLong();
    }
    sqlite3_finalize(statement);
    if (!isBackup ||
        sqlite3_prepare_v2(
            backup.db,
            ("SELECT " + StoredAuditRecord::Columns() + " FROM AUDITTRAIL ORDER BY ID").toUtf8().constData(),
            -1, &statement, nullptr) != SQLITE_OK)
        return SQL_ERR_DAMAGED;
    // The column numbers follow StoredAuditRecord::Columns(), from the id at 0 to the hash at 11.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        StoredAuditRecord r;
        r.id = quint32(sqlite3_column_int64(statement, 0));
        r.dated = text(1);
        r.record.action = sqlite3_column_int(statement, 2);
        r.record.user = text(3);
        r.record.station = text(4);
        r.record.project = text(5);
        r.record.text1 = text(6);
        r.record.text2 = text(7);
        r.record.text3 = text(8);
        r.record.comment = text(9);
        r.record.key = text(10);
        r.hash = text(11);
        out.push_back(r);
    }
    sqlite3_finalize(statement);
    // The loop above also ends on a read error, which leaves fewer records than the manifest
    // names: 98 read where it says 100 is reported as damaged.
    return qint64(out.size()) == manifest.records ? 0 : SQL_ERR_DAMAGED;
}
