// The one deletion of audit records the program makes: the oldest records of a trail, after their
// backup, by an administrator whose password is checked here again, whoever asked. The removal, the
// chain's new starting point and the record of the purge are one transaction.
#include <base/data/AuditHead.h>
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <base/data/User.h>
#include <set>

namespace {

// The right that a purge needs.
constexpr int kPurgeRight = 0;

} // namespace

int AuditorBase::CheckPurgeAccount(SqlConnection& shared, const CString& name, const Password& password)
{
    if (const int rc = User::VerifyPassword(shared, name, password))
        return rc;
    User user;
    if (const int rc = User::Fetch(shared, name, user))
        return rc;
    if (user.userTypeId == User::kAdministratorType)
        return 0;
    std::set<int> privileges;
    if (const int rc = User::FetchPrivileges(shared, user.userTypeId, privileges))
        return rc;
    return privileges.count(kPurgeRight) != 0 ? 0 : USER_NO_PRIVILEGE;
}

namespace {

// One number, or null (`found` false), from a query.
int purgeQueryId(SqlConnection& trail, const QString& sql, const QDateTime& before, qint64& out, bool& found)
{
    SqlCursor cursor(false, &trail);
    int rc = cursor.Execute(sql, {{"before", before}});
    if (rc == 0)
        rc = cursor.Fetch();
    found = rc == 0 && !cursor.IsNull(0);
    if (found)
        out = cursor.Int(0);
    return rc == SQL_NO_DATA ? 0 : rc;
}

// The last record of the oldest run of records dated before the day; `found` false when the trail
// starts on or after it. A record dated earlier than one written before it (a clock set back) stays,
// and with it the chain.
int lastPurgedRecord(SqlConnection& trail, const QDateTime& before, qint64& last, bool& found)
{
    qint64 firstKept = 0;
    bool kept = false;
    if (const int rc =
            purgeQueryId(trail, QStringLiteral("SELECT MIN(ID) FROM AUDITTRAIL WHERE DATED >= :before"),
                         before, firstKept, kept))
        return rc;
    const QString older =
        kept ? QStringLiteral("SELECT MAX(ID) FROM AUDITTRAIL WHERE ID < %1 AND DATED < :before")
                   .arg(firstKept)
             : QStringLiteral("SELECT MAX(ID) FROM AUDITTRAIL WHERE DATED < :before");
    return purgeQueryId(trail, older, before, last, found);
}

// The records before the last one of the oldest run go, and the chain starts again from that one. On the
// server the program's role may not delete records: a function with the owner's rights does it, once
// the purge's own record is written.
int removeOldestRecords(SqlConnection& trail, qint64 last, const QDateTime& before, qint64& removed)
{
    SqlCursor cursor(false, &trail);
    int rc = 0;
    if (trail.GetBackend() == SqlConnection::Backend::PostgreSQL) {
        rc = cursor.Execute(
            QStringLiteral("SELECT AUDIT_PURGE_PAST(CAST(:id AS BIGINT), CAST(:before AS TIMESTAMP))"),
            {{"id", last}, {"before", before}});
        if (rc == 0)
            rc = cursor.Fetch();
        if (rc == 0)
            removed = cursor.Int(0);
        return rc;
    }
    rc = cursor.Execute(QStringLiteral("SELECT HASH FROM AUDITTRAIL WHERE ID = :id"), {{"id", last}});
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc != 0)
        return rc;
    const QString lastHash = cursor.Text(0);
    rc = cursor.Execute(QStringLiteral("DELETE FROM AUDITTRAIL WHERE ID <= :id AND DATED < :before"),
                        {{"id", last}, {"before", before}});
    if (rc == 0)
        removed = cursor.RowsAffected();
    if (rc == 0)
        rc = cursor.Execute(QStringLiteral("DELETE FROM AUDITANCHOR"));
    if (rc == 0)
        rc = cursor.Execute(QStringLiteral("INSERT INTO AUDITANCHOR (ID, HASH) VALUES (:id, :hash)"),
                            {{"id", last}, {"hash", lastHash}});
    return rc;
}

// How many records the purge is to remove: the oldest run, up to `last`.
int countPurged(SqlConnection& trail, qint64 last, const QDateTime& before, qint64& count)
{
    SqlCursor cursor(false, &trail);
    int rc =
        cursor.Execute(QStringLiteral("SELECT COUNT(*) FROM AUDITTRAIL WHERE ID <= :id AND DATED < :before"),
                       {{"id", last}, {"before", before}});
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc == 0)
        count = cursor.Int(0);
    return rc;
}

} // namespace

int AuditorBase::Purge(SqlConnection& trail, SqlConnection& shared, const QDate& before, const CString& user,
                       const Password& password, qint64* removed)
{
    if (removed)
        *removed = 0;
    // A purge without a day would take every record.
    if (!before.isValid())
        return SQL_ERR_BIND;
    if (const int rc = CheckPurgeAccount(shared, user, password))
        return rc;
    if (trail.InTransaction())
        return SQL_ERR_TRANSACTION;
    int rc = trail.Begin();
    const QDateTime start = StartOfDay(before);
    qint64 last = 0;
    bool found = false;
    qint64 count = 0;
    if (rc == 0)
        rc = lastPurgedRecord(trail, start, last, found);
    if (rc == 0 && found)
        rc = countPurged(trail, last, start, count);
    // The record of the purge comes first: it names what goes, and the server removes nothing without it.
    if (rc == 0) {
        AuditRecord record;
        record.action = TrailPurged;
        record.user = user;
        record.station = Environment::ComputerName();
        record.project = trail.Schema();
        record.text1 = before.toString(Qt::ISODate);
        record.text2 = QString::number(count);
        rc = Write(trail, record);
    }
    qint64 gone = 0;
    if (rc == 0 && found)
        rc = removeOldestRecords(trail, last, start, gone);
    if (rc == 0 && gone != count)
        rc = SQL_ERR_GENERAL;
    if (rc == 0 && gone != 0)
        rc = AuditHead::Purged(trail, gone);
    if (rc == 0)
        rc = trail.Commit();
    else
        trail.Rollback();
    if (rc == 0 && removed)
        *removed = count;
    return rc;
}
