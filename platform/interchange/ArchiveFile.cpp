/*
 * Writes and reads an object archive through SQLite's C interface. Writing runs Create, then Exec
 * or Statement for the rows, then Finish; reading runs Open, which checks the header and lists the
 * tables before it reports success, then Statement. Both directions share the handle m_db and the
 * list m_rowTables, which Close resets together, so a failed Create or Open leaves the object
 * closed and ready for another try.
 */
#include <QFile>
#include <fcntl.h>
#include <interchange/ArchiveFile.h>
#include <interchange/ArchiveTables.h>
#include <interchange/InterchangeStatus.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// The tables every archive holds besides its rows.
const QString kManifestTable = QStringLiteral("MANIFEST");
const QString kFieldListTable = QStringLiteral("ARCHIVED_CFIELDS");

// Runs inside the transaction that Create has just begun, so Finish commits it together with the
// rows. readTableSet demands both tables by name when the archive is opened again.
const char* kArchiveSchema = "CREATE TABLE MANIFEST (OBJECT_KIND INTEGER NOT NULL, SOURCE_NODE TEXT, "
                             "SOURCE_PROJECT TEXT, COPY_KIND INTEGER NOT NULL, DEEP_COPY INTEGER NOT NULL);"
                             "CREATE TABLE ARCHIVED_CFIELDS (KIND INTEGER NOT NULL, ID INTEGER NOT NULL, "
                             "NAME TEXT NOT NULL, TYPE INTEGER NOT NULL, SIZE1 INTEGER, SIZE2 INTEGER);";

// A file made by nobody else: the archive must not replace or follow anything already at the path.
bool createExclusively(const QString& path)
{
    // O_EXCL makes the call fail when the name exists, so testing and creating are one step; mode
    // 0600 keeps the file to its owner. The descriptor is closed at once because SQLite opens the
    // file by path.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

int pragmaValue(sqlite3* db, const char* pragma, int& out)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) != SQLITE_OK)
        return XFER_MALFORMED;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        out = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW ? 0 : XFER_MALFORMED;
}

} // namespace

ArchiveFile::~ArchiveFile()
{
    Close();
}

void ArchiveFile::Close()
{
    // sqlite3_close_v2 accepts a handle whose statements are not all finalized and frees it after
    // the last one.
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_rowTables.clear();
}

int ArchiveFile::Create(const QString& path)
{
    Close();
    if (!createExclusively(path))
        return XFER_CANNOT_WRITE;
    // Without SQLITE_OPEN_CREATE this opens only a file that exists, here the one just made;
    // SQLite takes a file of zero length as an empty database.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        Close();
        return XFER_CANNOT_WRITE;
    }
    const QString header = QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2; "
                                          "PRAGMA journal_mode = OFF; BEGIN;")
                               .arg(kApplicationId)
                               .arg(kFormatVersion);
    if (!Exec(header) || sqlite3_exec(m_db, kArchiveSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Close();
        return XFER_CANNOT_WRITE;
    }
    return 0;
}

int ArchiveFile::Finish()
{
    // COMMIT has to run before Close, and the handle is given up whether it worked or not. Without
    // an open archive the answer is a failure too.
    const bool committed = m_db && Exec(QStringLiteral("COMMIT"));
    Close();
    return committed ? 0 : XFER_CANNOT_WRITE;
}

int ArchiveFile::Open(const QString& path)
{
    Close();
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must still be closed.
        Close();
        return XFER_CANNOT_OPEN;
    }
    // A foreign file's schema must not run code of its own while we read.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    int rc = checkHeader();
    if (rc == 0)
        rc = readTableSet();
    if (rc != 0)
        Close();
    return rc;
}

int ArchiveFile::checkHeader()
{
    int applicationId = 0;
    int version = 0;
    if (pragmaValue(m_db, "PRAGMA application_id", applicationId) != 0)
        return XFER_WRONG_KIND; // not an SQLite file at all
    // The id and version are compared before the quick check because that one walks the whole
    // database, while these sit in the header.
    if (applicationId != kApplicationId || pragmaValue(m_db, "PRAGMA user_version", version) != 0 ||
        version != kFormatVersion)
        return XFER_WRONG_KIND;
    sqlite3_stmt* statement = nullptr;
    // The argument 1 stops the check at its first problem. A sound file gives a row holding ok;
    // anything else, a failed step included, counts as damage.
    if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check(1)", -1, &statement, nullptr) != SQLITE_OK)
        return XFER_MALFORMED;
    const bool ok = sqlite3_step(statement) == SQLITE_ROW &&
                    QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok";
    sqlite3_finalize(statement);
    return ok ? 0 : XFER_MALFORMED;
}

int ArchiveFile::readTableSet()
{
    Statement objects(*this, QStringLiteral("SELECT TYPE, NAME FROM SQLITE_MASTER"));
    bool manifest = false;
    bool fieldList = false;
    for (bool row = objects.Run(); row; row = objects.Next()) {
        const QString type = objects.Value(0).toString();
        const QString name = objects.Value(1).toString();
        // SQLite lists its automatic indexes here too, so an archive whose row table was declared
        // with a UNIQUE column would be refused.
        if (type != QLatin1String("table"))
            return XFER_WRONG_KIND; // we write no views, indexes or triggers
        if (name == kManifestTable)
            manifest = true;
        else if (name == kFieldListTable)
            fieldList = true;
        else if (ArchiveTables::Find(name) && !m_rowTables.contains(name))
            m_rowTables << name;
        else
            return XFER_WRONG_KIND;
    }
    // The loop also ends when a step fails, so a read error must be told from the end of the rows
    // before the two flags are judged.
    if (objects.Failed())
        return XFER_MALFORMED;
    return manifest && fieldList ? 0 : XFER_WRONG_KIND;
}

// Without values the text goes to sqlite3_exec, which runs several statements from one string, as
// Create's header needs; with values only the first statement is prepared and run.
bool ArchiveFile::Exec(const QString& sql, const std::vector<QVariant>& values)
{
    if (values.empty())
        return m_db && sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    Statement statement(*this, sql);
    statement.Run(values);
    // Run's result is not used, as it is false for a statement that ends without rows. Text with
    // no SQL in it prepares to a null statement without an error, hence IsValid.
    return statement.IsValid() && !statement.Failed();
}

ArchiveFile::Statement::Statement(ArchiveFile& file, const QString& sql)
{
    if (!file.m_db ||
        sqlite3_prepare_v2(file.m_db, sql.toUtf8().constData(), -1, &m_statement, nullptr) != SQLITE_OK)
        m_failed = true;
}

ArchiveFile::Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

bool ArchiveFile::Statement::Run(const std::vector<QVariant>& values)
{
    if (!m_statement)
        return false;
    // Resetting first lets one prepared statement run repeatedly with new values. As the old
    // bindings are cleared, a parameter given no value this time is NULL.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    for (int i = 0; i < int(values.size()); ++i) {
        const QVariant& value = values[size_t(i)];
        int rc = SQLITE_OK;
        if (value.isNull())
            rc = sqlite3_bind_null(m_statement, i + 1);
        else if (value.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            // SQLite counts parameters from 1. SQLITE_TRANSIENT makes it copy the bytes, which is
            // needed because `bytes` is gone before the statement steps.
            rc = sqlite3_bind_blob64(m_statement, i + 1, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            rc = sqlite3_bind_double(m_statement, i + 1, value.toDouble());
        else if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QDateTime) {
            // Dates go in as UTC ISO text with milliseconds, so 14:00 at +02:00 is stored with the
            // time 12:00:00.000Z.
            const QByteArray text = value.typeId() == QMetaType::QDateTime
                                        ? value.toDateTime().toUTC().toString(Qt::ISODateWithMs).toUtf8()
                                        : value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_statement, i + 1, text.constData(), sqlite3_uint64(text.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
        } else
            rc = sqlite3_bind_int64(m_statement, i + 1, value.toLongLong());
        if (rc != SQLITE_OK) {
            m_failed = true;
            return false;
        }
    }
    return step();
}

bool ArchiveFile::Statement::Next()
{
    // A step past the end would start the statement over, so a caller stops at the first false, as
    // the loop in readTableSet does.
    return m_statement && !m_failed && step();
}

bool ArchiveFile::Statement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_failed = true;
    return false;
}

int ArchiveFile::Statement::ColumnCount() const
{
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

QString ArchiveFile::Statement::ColumnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

QVariant ArchiveFile::Statement::Value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)),
                              sqlite3_column_bytes(m_statement, column)));
    case SQLITE_BLOB: {
        // An empty blob stays a value, not a null.
        const void* data = sqlite3_column_blob(m_statement, column);
        const int size = sqlite3_column_bytes(m_statement, column);
        // SQLite gives a null pointer for a blob of no bytes, and a QByteArray built from that
        // would be null.
        return QVariant(data ? QByteArray(static_cast<const char*>(data), size) : QByteArray(""));
    }
    // SQLITE_NULL ends here as an invalid variant, which Run binds as NULL again.
    default:
        return QVariant();
    }
}
