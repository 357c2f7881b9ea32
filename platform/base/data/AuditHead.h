// The audit trail's anchored end: the trail's record count, its last record and where its chain began,
// kept in the schema's AUDITHEAD and signed with a key of the node credential. The chain alone shows a
// record changed in the middle; the head also shows the newest records deleted, hashes blanked or the
// trail emptied, which leave a chain that still holds. Only AuditorBase moves it, in the transaction of
// the records it describes; a trail from before the head existed is anchored where it ends on first use.
#pragma once

#include <QString>
#include <QtGlobal>

class SqlConnection;

struct AuditHead
{
    qint64 records = 0;       // records in the trail
    quint32 lastId = 0;       // the trail's last record, 0 when it has none
    QString lastHash;         // that record's hash
    quint32 chainStart = 0;   // the first record written with a hash; 0 while there is none
    quint32 signOffsFrom = 0; // signatures from this id on are each named by a record (SignOffChain)

    enum class State
    {
        Anchored,   // read and its signature holds
        Unanchored, // no head yet: a trail from before heads were kept
        Forged      // the stored head's signature does not hold
    };

    // The head's signature with the key of the node credential.
    static int Sign(const AuditHead& head, QString& out);
    // Reads the schema's head; `state` says whether there was one and whether it was signed by us.
    static int Read(SqlConnection& connection, AuditHead& out, State& state);
    // The head of the trail as it stands: its count, last record and first hashed record; signatures
    // from the next one on are to be named by the trail.
    static int OfTrail(SqlConnection& connection, AuditHead& out);
    // Signs and stores the head, replacing the schema's former one.
    static int Store(SqlConnection& connection, const AuditHead& head);
    // Stores the head of the trail as it stands (OfTrail), in a transaction of its own when none is open.
    static int AnchorAtEnd(SqlConnection& connection, AuditHead& out);
    // Moves the head past the record just written after the trail's last record `previousId` (0 for an
    // empty trail), in the same transaction: only from where the head stands, so that a head left behind
    // by records removed or changed outside the program stays behind as the evidence. A trail without a
    // head yet is anchored at its end, the new record included. `records` counts a run of records written
    // together, `id` being the last of them.
    static int Advance(SqlConnection& connection, quint32 previousId, const QString& previousHash, quint32 id,
                       const QString& hash, int records = 1);
    // Counts `count` of the oldest records off a signed head, after a purge removed them.
    static int Purged(SqlConnection& connection, qint64 count);
};
