// The shared schema's audit head as this server last saw it, signed with the node key, in its state folder
// (audit-head.cbor): the copy that a reader compares the database's head with (AuditHeadCopy), out of reach
// of whoever can write the database. It moves only forward with the database's head; a server that kept
// none yet takes the head it first sees.
#pragma once

#include <QByteArray>
#include <QString>
#include <base/data/AuditHead.h>

class DatabaseWorker;
class QObject;
struct SqlDatabaseLocation;

class AuditHeadKeeper
{
public:
    AuditHeadKeeper(QString folder, const SqlDatabaseLocation& database, DatabaseWorker& worker);

    // Takes up the kept copy; a file that is not a signed head is put aside, and one for another database
    // left for the head of this one.
    void Load();
    // Follows the database's head on the worker and writes the copy when it moved; a database head found
    // behind the copy is said on stderr and leaves the copy as it is.
    void Follow(QObject* context);
    // The copy as Encode made it, for a reader; empty while there is none.
    const QByteArray& Encoded() const { return m_encoded; }

private:
    QString m_file;
    QString m_database; // AuditHeadCopy::DatabaseOf
    DatabaseWorker& m_worker;
    AuditHead m_copy;
    QByteArray m_encoded;
};
