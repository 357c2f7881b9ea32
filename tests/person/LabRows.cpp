/*
 * Reads and changes the laboratory's SQLite files directly, while other programs may have them
 * open. Row checks and waits share one routine that tries a statement file by file. Storing
 * instead goes through the model's connections, with the project's session current only while the
 * store and its commit run.
 */
#include "LabRows.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlDatabaseLocation.h>
#include <chrono>
#include <sqlite3.h>

using namespace std::chrono_literals;

namespace person {

bool labStatement(const QString& lab, const char* sql, const QString& value, bool wantRow)
{
    // A file without the statement's table fails to prepare and is passed over; the first success
    // ends the search, leaving later files untouched.
    for (const QFileInfo& file : QDir(lab).entryInfoList({QStringLiteral("*.db")}, QDir::Files)) {
        sqlite3* db = nullptr;
        bool done = false;
        if (sqlite3_open_v2(file.filePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK) {
            sqlite3_busy_timeout(db, 5000);
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
                const QByteArray text = value.toUtf8();
                if (!value.isNull())
                    sqlite3_bind_text(statement, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                // One step is enough: a query's first row answers it, and an UPDATE runs whole,
                // giving SQLITE_DONE even when no row matched.
                const int step = sqlite3_step(statement);
                done = wantRow ? step == SQLITE_ROW : step == SQLITE_DONE;
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        if (done)
            return true;
    }
    return false;
}

bool labHasRow(const QString& lab, const char* sql, const QString& value)
{
    return labStatement(lab, sql, value, true);
}

bool waitForLabRow(const QString& lab, const char* sql, const QString& value)
{
    const QDeadlineTimer deadline(60s);
    // Looks before testing the deadline, so a row already there returns at once.
    while (!labHasRow(lab, sql, value)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(200);
    }
    return true;
}

bool storeInDemoProject(const QString& lab, const std::function<bool()>& store,
                        const std::function<bool(SqlConnection&)>& onLab)
{
    std::unique_ptr<SqlConnection> shared;
    if (SqlConnection::Open(SqlDatabaseLocation::SQLiteFolder(lab), {}, shared) != 0 ||
        (onLab && !onLab(*shared)))
        return false;
    ProjectBase project;
    std::unique_ptr<SqlConnection> demo;
    if (ProjectBase::Fetch(*shared, "DEMO", project) != 0 ||
        shared->OpenAnother(demo, project.GetSchema().toQString()) != 0)
        return false;
    SqlConnection::SetCurrent(demo.get());
    const bool stored = store() && demo->Commit() == 0;
    // Cleared before demo is destroyed on return, so no closed connection stays current.
    SqlConnection::SetCurrent(nullptr);
    return stored;
}

} // namespace person
