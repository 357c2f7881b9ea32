/*
 * Keeps a copy of the audit head in a file and moves it on with the database. Load fills m_copy
 * from the file; Follow sends a copy of it to the worker, and the callback writes the result back.
 * Load has to come first, or Follow compares with an empty head. With no folder the file name is
 * empty and both do nothing.
 */
#include "AuditHeadKeeper.h"

#include "DatabaseWorker.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <base/data/AuditHeadCopy.h>
#include <base/data/OwnerOnlyFile.h>
#include <base/data/SqlDatabaseLocation.h>
#include <cstdio>

namespace {

// What the worker job hands back to the callback: the result code, the two findings of
// AuditHeadCopy::Follow and the head it arrived at.
struct Followed
{
    int rc = 0;
    bool behind = false;
    bool moved = false;
    AuditHead copy;
};

} // namespace

AuditHeadKeeper::AuditHeadKeeper(QString folder, const SqlDatabaseLocation& database, DatabaseWorker& worker)
    : m_file(folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("audit-head.cbor"))),
      m_database(AuditHeadCopy::DatabaseOf(database)), m_worker(worker)
{
}

void AuditHeadKeeper::Load()
{
    QFile file(m_file);
    if (m_file.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();
    QString database;
    if (AuditHeadCopy::Decode(bytes, m_copy, database)) {
        // Decode has already filled m_copy, so a head of another database must be cleared again.
        // m_encoded stays empty until Follow writes a head.
        if (database == m_database)
            m_encoded = bytes;
        else
            m_copy = AuditHead();
        return;
    }
    const QString aside = m_file + QStringLiteral(".unreadable-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
    std::fprintf(stderr,
                 "kestrawn-acqd: the kept audit head %s is not one this node signed; put aside as %s\n",
                 qPrintable(m_file), qPrintable(aside));
    QFile::rename(m_file, aside);
}

void AuditHeadKeeper::Follow(QObject* context)
{
    if (m_file.isEmpty())
        return;
    // The job gets m_copy by value, so it never reads the keeper's members. Without a connection
    // `moved` stays false and the callback writes nothing.
    m_worker.Run<Followed>(
        context,
        [copy = m_copy](ProjectConnections& connections) {
            Followed out;
            out.copy = copy;
            if (SqlConnection* shared = connections.Project(QString(), &out.rc))
                out.rc = AuditHeadCopy::Follow(*shared, out.copy, out.behind, out.moved);
            return out;
        },
        [this](Followed followed) {
            if (followed.behind)
                std::fprintf(
                    stderr,
                    "kestrawn-acqd: the shared schema's audit trail ends before record %u this server "
                    "saw: its newest records or its head were removed\n",
                    m_copy.lastId);
            // Only forward: a job that followed an older copy brings nothing the kept one lacks.
            if (followed.rc != 0 || !followed.moved || followed.copy.lastId < m_copy.lastId)
                return;
            QByteArray encoded;
            if (AuditHeadCopy::Encode(followed.copy, m_database, encoded) != 0)
                return;
            // Comparing the written count with the full size turns a short write into a failure,
            // and flush brings out errors still held in the buffer.
            const int rc = OwnerOnlyFile::Write(m_file, false, [&encoded](const QString& temporary) {
                QFile file(temporary);
                return file.open(QIODevice::WriteOnly) && file.write(encoded) == encoded.size() &&
                               file.flush()
                           ? 0
                           : OwnerOnlyFile::kFileFailed;
            });
            if (rc != 0) {
                std::fprintf(stderr, "kestrawn-acqd: the audit head cannot be kept in %s\n",
                             qPrintable(m_file));
                return;
            }
            // Memory follows only after the file is written, so after a failed write m_copy and
            // Encoded() still match the older file and a later Follow can try again.
            m_copy = followed.copy;
            m_encoded = encoded;
        });
}
