/*
 * Builds and reads back-up content in a temporary folder, with SQLite's own backup API copying
 * between files. Create must succeed first, because the other calls work through the shared
 * session it opens. The project session then comes either from CreateProject, which starts an
 * empty migrated schema, or from LoadProject, which copies a file in. SaveProject ends that
 * session and turns the schema's file into the finished back-up, so Project() cannot be used after
 * it.
 */
#include "ProjectBackupLab.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <base/data/Migrations.h>
#include <base/data/ProjectBackup.h>
#include <base/data/SqlStatus.h>
#include <filesystem>
#include <sqlite3.h>

namespace {

const char* const kLabSchema = "BACKUP";

// Copies the whole of `from` into `to` with SQLite's backup API. Both are plain file paths.
int copySqliteFile(const QString& from, int fromFlags, const QString& to, QString& error)
{
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    // SQLite can hand back a handle even when opening fails, so both are closed at the end
    // whatever the result; closing a null handle does nothing.
    int rc = sqlite3_open_v2(from.toUtf8().constData(), &source, fromFlags, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_open_v2(to.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        if (backup == nullptr) {
            rc = sqlite3_errcode(target);
        } else {
            // -1 copies all remaining pages in one step, and success is SQLITE_DONE, not
            // SQLITE_OK. The finish call must follow even a failed step; its code counts only when
            // the step went well, so the first error is kept.
            rc = sqlite3_backup_step(backup, -1);
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_OK ? finished : rc;
        }
    }
    if (rc != SQLITE_OK)
        error = QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close_v2(source);
    sqlite3_close_v2(target);
    return rc;
}

// The marks of a back-up, and a journal mode a single file can be moved in.
int markBackup(const QString& file, QString& error)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray marks = QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA application_id=%1; "
                                            "PRAGMA user_version=%2;")
                                 .arg(ProjectBackup::kApplicationId)
                                 .arg(ProjectBackup::kFormatVersion)
                                 .toUtf8();
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, marks.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        error = QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return rc;
}

// The lab is written once and thrown away: its pages go straight to the file, with no journal to copy
// them through and no waiting for the disk.
int throwAway(SqlConnection& lab)
{
    return lab.ExecScript(
        QStringLiteral("PRAGMA %1.journal_mode=OFF; PRAGMA %1.synchronous=OFF").arg(kLabSchema));
}

} // namespace

int ProjectBackupLab::Create()
{
    // m_shared is still null here, so the failure is returned as a bare code and not through
    // fail().
    if (!m_folder.isValid())
        return SQL_ERR_CONNECT;
    return SqlConnection::CreateShared(SqlDatabaseLocation::SQLiteFolder(m_folder.path()), m_shared);
}

int ProjectBackupLab::CreateProject()
{
    int rc = m_shared->CreateSchema(QString::fromLatin1(kLabSchema));
    if (rc == 0)
        rc = m_shared->OpenAnother(m_project, QString::fromLatin1(kLabSchema));
    if (rc == 0)
        rc = Migrations::Apply(*m_project, Migrations::SchemaKind::Project);
    if (rc == 0)
        rc = throwAway(*m_project);
    return rc;
}

int ProjectBackupLab::LoadProject(const QString& from)
{
    QString error;
    if (copySqliteFile(from, SQLITE_OPEN_READONLY, projectFile(), error) != SQLITE_OK)
        return fail(QStringLiteral("%1 cannot be read: %2").arg(QFileInfo(from).fileName(), error));
    int rc = m_shared->OpenAnother(m_project, QString::fromLatin1(kLabSchema));
    if (rc == 0)
        rc = throwAway(*m_project);
    return rc;
}

int ProjectBackupLab::SaveProject(const QString& to)
{
    // The lab's last session folds its write-ahead log into the file on closing.
    m_project.reset();
    // The temporary file sits in the target's own folder so that the rename stays on one file
    // system and can replace `to` in one step. On an early return its destructor deletes it.
    QTemporaryFile part(QFileInfo(to).absoluteDir().filePath(QStringLiteral(".backup-XXXXXX")));
    if (!part.open())
        return fail(QStringLiteral("%1 cannot be written: %2").arg(to, part.errorString()));
    part.close();
    QString error;
    // Marking follows the copy because the copy overwrites the whole file, header included, and
    // SQLite keeps the application id and user version in that header.
    if (copySqliteFile(projectFile(), SQLITE_OPEN_READWRITE, part.fileName(), error) != SQLITE_OK ||
        markBackup(part.fileName(), error) != SQLITE_OK)
        return fail(QStringLiteral("%1 cannot be written: %2").arg(to, error));
    std::error_code renamed;
    std::filesystem::rename(part.fileName().toStdString(), to.toStdString(), renamed);
    if (renamed)
        return fail(
            QStringLiteral("%1 cannot be written: %2").arg(to, QString::fromStdString(renamed.message())));
    part.setAutoRemove(false);
    return 0;
}

QString ProjectBackupLab::projectFile() const
{
    return QDir(m_folder.path()).filePath(QString::fromLatin1(kLabSchema) + QStringLiteral(".db"));
}

// Reports on the shared session because the project session is closed in SaveProject and may not
// be open yet in LoadProject.
int ProjectBackupLab::fail(const QString& text)
{
    return m_shared->Report(SQL_ERR_GENERAL, text);
}
