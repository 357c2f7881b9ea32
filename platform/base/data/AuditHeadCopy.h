// A second copy of a schema's audit head (AuditHead), kept where the trail's writer cannot reach it: the
// acquisition server's state. On SQLite whoever can write the database can delete the head's row with the
// newest records, and the trail would be anchored afresh at its shortened end; a copy that still names a
// record the trail no longer holds shows that. The copy is signed with the node key as the head is, so a
// copy changed on its way or on disk is not taken.
#pragma once

#include <QByteArray>
#include <QString>
#include <base/data/AuditHead.h>
#include <functional>

class SqlConnection;
struct SqlDatabaseLocation;

namespace AuditHeadCopy {

// The laboratory database a copy belongs to, the same however its location was written.
QString DatabaseOf(const SqlDatabaseLocation& location);

// The head with its signature and its database (DatabaseOf), as kept in a state file or sent to a reader.
int Encode(const AuditHead& head, const QString& database, QByteArray& out);
// A head from Encode and its database; false when the bytes are not one or its signature does not hold.
bool Decode(const QByteArray& bytes, AuditHead& out, QString& database);

// Whether the trail still holds the copy's last record with the copy's hash, or a purge removed it (an
// empty copy always holds).
int Holds(SqlConnection& connection, const AuditHead& copy, bool& held);

// Brings the copy up to the schema's signed head when that head carries on from it. A copy that names a
// record the trail lost, or that is ahead of the schema's head, stays as it is and `behind` says so; an empty
// copy (a server kept none yet) takes the schema's head as it is. `moved` says whether the copy changed.
int Follow(SqlConnection& connection, AuditHead& copy, bool& behind, bool& moved);

// Where a log-on finds the copy for a database: set once at start by a program that can reach the
// acquisition server (AuditHeadCopy lives below it); false when there is no copy to judge by.
using Source = std::function<bool(const SqlDatabaseLocation& location, AuditHead& out)>;
void SetSource(Source source);
bool FromSource(const SqlDatabaseLocation& location, AuditHead& out);

} // namespace AuditHeadCopy
