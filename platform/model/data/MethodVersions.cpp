// The stored versions of a method: listing them, locking the method, clearing a forgotten edit mark and
// restoring an older version. The rights are checked here, not only in the dialogs that offer them.
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <model/data/Method.h>
#include <model/data/MethodAudit.h>
#include <model/data/MethodSummary.h>
#include <model/data/ModelDb.h>
#include <model/data/ModelFields.h>
#include <model/data/ModelStatus.h>

namespace {

// With no current project context the answer is false, so the callers refuse with METHOD_NO_RIGHT
// rather than let the change through.
bool currentUserHas(int right)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(right);
}

} // namespace

const FieldDefs& MethodSummary::GetFieldDefs()
{
    using ModelFields::Field;
    using S = MethodSummary;
    // Built once, on the first call; later calls get the same list.
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(30060, &S::id, "METHOD", "ID", "Method Id"));
        d.Append(Field(30054, &S::version, "METHOD", "VERSION", "Version"));
        d.Append(ModelFields::Flag(30061, &S::current, "METHOD", "ISCURRENT", "Current"));
        d.Append(Field(30059, &S::name, "METHOD", "NAME", "Name", Method::kMaxNameLength));
        d.Append(Field(30055, &S::stored, "METHOD", "STORED", "Date Stored", 20));
        d.Append(Field(30056, &S::storedBy, "METHOD", "STOREDBY", "Stored By", 30));
        d.Append(Field(30057, &S::comment, "METHOD", "COMMENTS", "Comments", Method::kMaxCommentLength));
        d.Append(Field(30058, &S::kind, "METHOD", "TYPE", "Method Type"));
        return d;
    }();
    return defs;
}

// `out` is emptied before the query, so a failed statement leaves it empty. Versions come in
// ascending order, and only the fixed REMOVED condition is spliced into the text; name and kind
// are bound.
int Method::Summaries(const CString& name, int kind, std::vector<MethodSummary>& out, bool includeRemoved)
{
    out.clear();
    SqlCursor cursor;
    int rc = cursor.Execute(
        QStringLiteral("SELECT ID, VERSION, STORED, STOREDBY, COMMENTS, ISCURRENT, REMOVED FROM METHOD "
                       "WHERE NAME = :name AND TYPE = :type%1 ORDER BY VERSION")
            .arg(includeRemoved ? QString() : QStringLiteral(" AND REMOVED = 0")),
        {{"name", name.toQString()}, {"type", kind}});
    // Fetch sets rc to SQL_NO_DATA after the last row, which the return turns into 0. On another
    // status the rows read so far stay in `out`.
    while (rc == 0 && (rc = cursor.Fetch()) == 0) {
        MethodSummary row;
        row.id = ModelDb::IdAt(cursor, 0);
        row.name = name;
        row.kind = kind;
        row.version = int(cursor.Int(1));
        row.storedAt = cursor.DateTime(2);
        // The text is in local time for the reader, while storedAt keeps the value as it came from
        // the cursor.
        row.stored = CString(row.storedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        row.storedBy = ModelDb::TextAt(cursor, 3);
        row.comment = ModelDb::TextAt(cursor, 4);
        row.removed = cursor.Int(6) != 0 ? 1 : 0;
        // Needs row.removed from the line above: a row with ISCURRENT = 1 and REMOVED = 1 is
        // listed with current = 0.
        row.current = cursor.Int(5) != 0 && !row.removed ? 1 : 0;
        out.push_back(row);
    }
    return rc == SQL_NO_DATA ? 0 : rc;
}

// MAX over no rows still yields one row, holding NULL, hence the IsNull test. Removed versions
// count too. A failed query also answers 0, so 0 alone does not prove that the name is unused.
int Method::GetMaxVersion(const CString& name, int kind)
{
    SqlCursor cursor;
    if (cursor.Execute(QStringLiteral("SELECT MAX(VERSION) FROM METHOD WHERE NAME = :name AND TYPE = :type"),
                       {{"name", name.toQString()}, {"type", kind}}) == 0 &&
        cursor.Fetch() == 0 && !cursor.IsNull(0))
        return int(cursor.Int(0));
    return 0;
}

// One locked row is enough to freeze the whole name and kind. Here a fetched row means refusal,
// and SQL_NO_DATA is the good case that becomes 0.
int Method::refuseLocked(const CString& name, int kind)
{
    SqlCursor cursor;
    int rc = cursor.Execute(
        QStringLiteral("SELECT 1 FROM METHOD WHERE NAME = :name AND TYPE = :type AND LOCKED = 1"),
        {{"name", name.toQString()}, {"type", kind}});
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc == 0)
        return METHOD_FROZEN;
    return rc == SQL_NO_DATA ? 0 : rc;
}

int Method::Lock(const CString& user)
{
    if (user.IsEmpty())
        return METHOD_NO_USER;
    if (!currentUserHas(kLockRight))
        return METHOD_NO_RIGHT;
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    // From here rc carries the first failure through the remaining steps, which are skipped once
    // it is nonzero, until End rolls back or commits.
    int rc = refuseLocked(m_name, m_kind);
    CString holder;
    if (rc == 0)
        rc = EditHolder(m_name, m_kind, holder);
    // The user's own edit mark does not stand in the way of the lock; only another user's does.
    if (rc == 0 && !holder.IsEmpty() && holder != user)
        rc = METHOD_LOCKED;
    SqlCursor cursor;
    // There is no version condition, so each stored version of the name is marked, in line with
    // refuseLocked, which also searches by name and kind.
    if (rc == 0)
        rc = cursor.Execute(
            QStringLiteral(
                "UPDATE METHOD SET LOCKED = 1, LOCKEDBY = :usr WHERE NAME = :name AND TYPE = :type"),
            {{"usr", user.toQString()}, {"name", m_name.toQString()}, {"type", m_kind}});
    if (rc == 0)
        rc = MethodAudit::Record(MethodAudit::kLocked, m_kind, m_id, m_name, user, CString());
    rc = transaction.End(rc);
    // The members follow only after End has succeeded, so a failed commit does not leave this
    // object claiming a lock the table lacks.
    if (rc == 0) {
        m_locked = true;
        m_lockText = user;
    }
    return rc;
}

int Method::ClearEditMark(const CString& name, int kind, const CString& user)
{
    if (user.IsEmpty())
        return METHOD_NO_USER;
    if (!currentUserHas(kClearEditMarkRight))
        return METHOD_NO_RIGHT;
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    CString holder;
    int rc = EditHolder(name, kind, holder);
    SqlCursor cursor;
    // Without a holder there is nothing to delete or audit, and the call answers 0.
    if (rc == 0 && !holder.IsEmpty())
        rc = cursor.Execute(QStringLiteral("DELETE FROM METHODLOCK WHERE NAME = :name AND TYPE = :type"),
                            {{"name", name.toQString()}, {"type", kind}});
    // The holder was read before the delete because the audit entry records whose mark was
    // cleared.
    if (rc == 0 && !holder.IsEmpty())
        rc = MethodAudit::Record(MethodAudit::kEditMarkCleared, kind, IdFromName(name, kind), name, user,
                                 holder);
    return transaction.End(rc);
}

// Restoring does not alter the old row: its content is fetched and stored again as a new version,
// so the version history stays intact.
int Method::UnRemove(quint32 id, const CString& user, quint32* newId)
{
    if (user.IsEmpty())
        return METHOD_NO_USER;
    if (!currentUserHas(kRestoreRight))
        return METHOD_NO_RIGHT;
    int rc = 0;
    std::unique_ptr<Method> version = FetchPoly(id, &rc);
    if (!version)
        return rc;
    // Stored as the successor of the current version (none while the method is removed), so the store's
    // own checks (edit mark, lock, a racing store) apply to the restore too.
    const int restoredVersion = version->m_version;
    version->m_id = IdFromName(version->m_name, version->m_kind);
    // Restoring version 3 passes the comment "from version 3"; the number was saved beforehand so
    // that it names the source whatever the store does to m_version.
    rc = version->storeVersion(user, CString(QStringLiteral("from version %1").arg(restoredVersion)), false,
                               MethodAudit::kRestored);
    // `newId` may be null, and is left untouched when the store fails.
    if (rc == 0 && newId)
        *newId = version->m_id;
    return rc;
}
