// The audit trail's chain: each record of a schema's trail stores a hash over its own content and the
// previous record's hash, in id order. A record changed, removed or inserted by anything but AuditorBase
// no longer matches, and Verify names the first such record. The hash has no secret: it shows a change
// made by someone who did not also rewrite every later record, which the runtime role cannot do. The
// trail's signed head (AuditHead) shows what the chain cannot: its newest records removed, hashes blanked.
#pragma once

#include <QString>
#include <QtGlobal>
#include <base/data/AuditHead.h>

class SqlConnection;
struct AuditRecord;

class AuditChain
{
public:
    // The hash of a record with its id and stored date text, following the record whose hash is `previous`
    // ("" for the first record of a trail).
    static QString Hash(const QString& previous, quint32 id, const QString& dated, const AuditRecord& record);

    // The trail's last record's id and the hash the next record follows: 0 and the hash of the last
    // record a purge removed ("" when none was) for an empty trail.
    static int LastRecord(SqlConnection& connection, quint32& id, QString& hash);

    struct Report
    {
        qint64 records = 0;      // records checked
        quint32 firstBroken = 0; // the first record changed, inserted or without its hash; 0 when none
        enum class End
        {
            Held,        // the trail ends where its head says
            AnchoredNow, // it had no head yet and is anchored where it ends now
            Missing,     // the head's last record is gone: the newest records were removed
            Miscounted,  // it holds another number of records than its head says
            Forged       // the head was changed outside the program
        } end = End::Held;
        AuditHead head;             // as stored, or the copy when that was the later
        bool headFromCopy = false;  // the end was judged by the copy kept outside the database
        quint32 signOffUnnamed = 0; // the first signature no chained record names, 0 when none
    };
    // Walks the connection's schema's whole trail and compares its end with the head. Records written
    // before the chain began (without a hash, ahead of every hashed one) are counted but not checked; a
    // record without a hash after the first hashed one was blanked. A trail without a head yet whose
    // chain holds is anchored where it ends. Signatures given since the head was first kept are each
    // named by a record (SignOffChain). A `copy` of the head kept outside the database (AuditHeadCopy)
    // stands for the schema's head when the schema has none or an older one.
    static int Verify(SqlConnection& connection, Report& out, const AuditHead* copy = nullptr);
    // Checks the trail's last record against the one before it and against the head, and against the
    // `copy` when one is given: cheap enough for every log-on.
    static int VerifyEnd(SqlConnection& connection, bool& intact, const AuditHead* copy = nullptr);
};
