// The audit trail's chain: each record of a schema's trail stores a hash over its own content and the
// previous record's hash, in id order. A record changed, removed or inserted by anything but AuditorBase
// no longer matches, and Verify names the first such record. The hash has no secret: it shows a change
// made by someone who did not also rewrite every later record, which the runtime role cannot do.
#pragma once

#include <QString>
#include <QtGlobal>

class SqlConnection;
struct AuditRecord;

class AuditChain
{
public:
    // The hash of a record with its id and stored date text, following the record whose hash is `previous`
    // ("" for the first record of a trail).
    static QString Hash(const QString& previous, quint32 id, const QString& dated, const AuditRecord& record);

    // The hash of the trail's last record, "" when the trail is empty.
    static int LastHash(SqlConnection& connection, QString& out);

    struct Report
    {
        qint64 records = 0;      // records checked
        quint32 firstBroken = 0; // the first record that does not match, 0 when the chain holds
    };
    // Walks the connection's schema's whole trail. Records written before the chain began (without a
    // hash, ahead of every hashed one) are counted but not checked.
    static int Verify(SqlConnection& connection, Report& out);
    // Checks the trail's last record against the one before it: cheap enough for every log-on.
    static int VerifyEnd(SqlConnection& connection, bool& intact);
};
