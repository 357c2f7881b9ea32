/*
 * Keeps the audit trail's head, one signed row that records how many records the trail has, where
 * it ends and where its hashes begin. Sign computes a keyed hash over the head's values; Store
 * writes it with them, and Read computes it again to tell an anchored head from a forged one.
 * OfTrail takes the values from the tables themselves, and AnchorAtEnd stores that result. Advance
 * and Purged adjust an existing head only when Read finds it anchored, so neither signs a forged
 * one anew. The methods return 0 or an error code, which must be looked at before the output.
 */
#include <QMessageAuthenticationCode>
#include <QMutex>
#include <base/data/AuditHead.h>
#include <base/data/Environment.h>
#include <base/data/OwnTransaction.h>
#include <base/data/Password.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>

namespace {

// The key is the node credential's at a fixed salt and cost: every program of the laboratory derives
// the same one, whatever hash cost it was started with.
const QByteArray kSalt = QByteArrayLiteral("kestrawn-auditHd");
// A different salt or cost gives a different key, and heads stored before the change would then
// read as forged.
constexpr unsigned long long kOps = 2;
constexpr size_t kMemory = 8u * 1024 * 1024;

// Derived once a process for as long as the credential stays the same.
int signingKey(QByteArray& out)
{
    // Guards the cached key and its credential together. It is held during the derivation, so
    // threads arriving meanwhile wait for the result instead of deriving it again.
    static QMutex mutex;
    static Password derivedFrom;
    static QByteArray key;
    const QMutexLocker lock(&mutex);
    const Password credential = Environment::InstrumentServerCredential();
    if (key.isEmpty() || !credential.Equals(derivedFrom)) {
        // Cleared first, so that the key of an earlier credential does not outlive a failed
        // derivation.
        key.clear();
        if (const int rc = credential.DeriveKey(kSalt, kOps, kMemory, key))
            return rc;
        // Noted only after success, so the pair always belongs together.
        derivedFrom = credential;
    }
    out = key;
    return 0;
}

} // namespace

// The line breaks keep neighbouring values apart: 12 records with last id 3 must not sign like 1
// record with last id 23. The order and form of the five values are part of what stored signatures
// cover.
int AuditHead::Sign(const AuditHead& head, QString& out)
{
    QByteArray key;
    if (const int rc = signingKey(key))
        return rc;
    const QByteArray text = QStringLiteral("%1\n%2\n%3\n%4\n%5")
                                .arg(head.records)
                                .arg(head.lastId)
                                .arg(head.lastHash)
                                .arg(head.chainStart)
                                .arg(head.signOffsFrom)
                                .toUtf8();
    out =
        QString::fromLatin1(QMessageAuthenticationCode::hash(text, key, QCryptographicHash::Sha256).toHex());
    return 0;
}

namespace {

// The first value of a one-row query, 0 when the row or the value is missing.
int queryNumber(SqlConnection& connection, const QString& sql, qint64& out)
{
    out = 0;
    SqlCursor cursor(false, &connection);
    int rc = cursor.Execute(sql);
    if (rc == 0)
        rc = cursor.Fetch();
    // MAX and MIN over no rows still give one row, holding null, so out keeps its 0.
    if (rc == 0 && !cursor.IsNull(0))
        out = cursor.Int(0);
    return rc == SQL_NO_DATA ? 0 : rc;
}

} // namespace

// A missing row is no failure: it returns 0 with the state Unanchored. A forged head's values are
// still filled in, so the caller has to go by the state. When signing fails the state stays
// Unanchored, which means nothing beside an error code.
int AuditHead::Read(SqlConnection& connection, AuditHead& out, State& state)
{
    out = AuditHead();
    state = State::Unanchored;
    SqlCursor cursor(false, &connection);
    int rc = cursor.Execute(
        QStringLiteral("SELECT RECORDS, LASTID, LASTHASH, CHAINSTART, SIGNOFFSFROM, SIGNATURE FROM AUDITHEAD "
                       "WHERE ID = 1"));
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc == SQL_NO_DATA)
        return 0;
    if (rc != 0)
        return rc;
    out.records = cursor.Int(0);
    out.lastId = quint32(cursor.Int(1));
    out.lastHash = cursor.Text(2);
    out.chainStart = quint32(cursor.Int(3));
    out.signOffsFrom = quint32(cursor.Int(4));
    const QString stored = cursor.Text(5);
    QString expected;
    if (const int signedRc = Sign(out, expected))
        return signedRc;
    state = stored == expected ? State::Anchored : State::Forged;
    return 0;
}

int AuditHead::OfTrail(SqlConnection& connection, AuditHead& out)
{
    out = AuditHead();
    qint64 last = 0;
    qint64 start = 0;
    qint64 lastSignOff = 0;
    int rc = queryNumber(connection, QStringLiteral("SELECT COUNT(*) FROM AUDITTRAIL"), out.records);
    if (rc == 0)
        rc = queryNumber(connection, QStringLiteral("SELECT MAX(ID) FROM SIGNOFF"), lastSignOff);
    // If the highest signature id is 41, signatures count from 42; with none given yet they count
    // from 1.
    out.signOffsFrom = quint32(lastSignOff + 1);
    if (rc == 0)
        rc = queryNumber(connection, QStringLiteral("SELECT MAX(ID) FROM AUDITTRAIL"), last);
    if (rc == 0)
        rc = queryNumber(
            connection,
            QStringLiteral("SELECT MIN(ID) FROM AUDITTRAIL WHERE HASH IS NOT NULL AND HASH <> ''"), start);
    out.lastId = quint32(last);
    out.chainStart = quint32(start);
    // An empty trail is done here, with last id 0 and no hash.
    if (rc != 0 || last == 0)
        return rc;
    SqlCursor cursor(false, &connection);
    rc = cursor.Execute(QStringLiteral("SELECT HASH FROM AUDITTRAIL WHERE ID = :id"), {{"id", last}});
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc == 0)
        out.lastHash = cursor.Text(0);
    // Unlike in queryNumber, a missing row is passed on as SQL_NO_DATA, because the id was just
    // read from the same table.
    return rc;
}

// Opens no transaction of its own. Between the delete and the insert there is no head, so the
// caller's transaction has to cover both.
int AuditHead::Store(SqlConnection& connection, const AuditHead& head)
{
    QString signature;
    // Signing comes before the delete, so a key that cannot be derived leaves the old row in
    // place.
    if (const int rc = Sign(head, signature))
        return rc;
    SqlCursor cursor(false, &connection);
    int rc = cursor.Execute(QStringLiteral("DELETE FROM AUDITHEAD"));
    if (rc == 0)
        rc =
            cursor.Execute(QStringLiteral("INSERT INTO AUDITHEAD (ID, RECORDS, LASTID, LASTHASH, CHAINSTART, "
                                          "SIGNOFFSFROM, SIGNATURE) VALUES (1, :records, :last, :hash, "
                                          ":start, :signoffs, :signature)"),
                           {{"records", head.records},
                            {"last", qint64(head.lastId)},
                            {"hash", head.lastHash},
                            {"start", qint64(head.chainStart)},
                            {"signoffs", qint64(head.signOffsFrom)},
                            {"signature", signature}});
    return rc;
}

int AuditHead::AnchorAtEnd(SqlConnection& connection, AuditHead& out)
{
    // One transaction spans the reading and the storing, so that the count, last id and hash
    // describe the trail the head is stored for.
    return InOwnTransaction(connection, [&] {
        const int rc = OfTrail(connection, out);
        return rc == 0 ? Store(connection, out) : rc;
    });
}

int AuditHead::Advance(SqlConnection& connection, quint32 previousId, const QString& previousHash, quint32 id,
                       const QString& hash, int records)
{
    AuditHead head;
    State state = State::Unanchored;
    int rc = Read(connection, head, state);
    // A trail from before heads were kept is anchored where it ends now, the new record included.
    if (rc == 0 && state == State::Unanchored)
        return AnchorAtEnd(connection, head);
    // The head must end at the record the new one follows. For previousId 0 the hashes are not
    // compared, since an empty trail's head has none while previousHash may come from a purged
    // record. A head that ends elsewhere stays as it is and 0 is returned, which leaves the
    // mismatch for Verify to report.
    const bool fromEnd = head.lastId == previousId && (previousId == 0 || head.lastHash == previousHash);
    if (rc != 0 || state != State::Anchored || !fromEnd)
        return rc;
    // The count is given by the caller, because ids may have gaps: 100 records plus 3 make 103
    // even if the last id is 240.
    head.records += records;
    head.lastId = id;
    head.lastHash = hash;
    // Set once, by the first hashed record, and kept from then on.
    head.chainStart = head.chainStart != 0 ? head.chainStart : id;
    return Store(connection, head);
}

int AuditHead::Purged(SqlConnection& connection, qint64 count)
{
    AuditHead head;
    State state = State::Unanchored;
    int rc = Read(connection, head, state);
    if (rc != 0 || state != State::Anchored)
        return rc;
    // Only the count changes: 500 records less 120 leave 380, while the last id, its hash and the
    // chain's start stay as signed before.
    head.records -= count;
    return Store(connection, head);
}
