/*
 * Writes method actions to the audit trail and reads them back as text lines. Record fills an
 * audit record and hands it to AuditorBase on the current connection, while Texts selects by the
 * same key and version id and formats what it finds. RecordKey is shared by both, so a change to
 * its format would hide the records already written.
 */
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <model/data/MethodAudit.h>

namespace MethodAudit {

CString RecordKey(const CString& name, int kind)
{
    // The name goes in last, so a percent sign in it is never taken for a placeholder; kind 3 and
    // "Caffeine" give "METHOD:3:Caffeine".
    return CString(QStringLiteral("METHOD:%1:%2").arg(kind).arg(name.toQString()));
}

namespace {

QString actionText(int action)
{
    switch (action) {
    case kStored:
        return QStringLiteral("stored");
    case kRemoved:
        return QStringLiteral("removed");
    case kLocked:
        return QStringLiteral("locked");
    case kEditMarkCleared:
        return QStringLiteral("cleared the edit mark");
    case kRestored:
        return QStringLiteral("restored");
    // An action unknown here still shows, as its bare number.
    default:
        return QString::number(action);
    }
}

} // namespace

int Texts(const CString& name, int kind, quint32 id, std::vector<CString>& out)
{
    out.clear();
    SqlCursor cursor;
    // The key finds all versions of the method, and TEXT3, where Record puts the id as decimal
    // text, narrows them to one.
    int rc =
        cursor.Execute(QStringLiteral("SELECT %1 FROM AUDITTRAIL WHERE KEY = :k AND TEXT3 = :id ORDER BY ID")
                           .arg(StoredAuditRecord::Columns()),
                       {{"k", RecordKey(name, kind).toQString()}, {"id", QString::number(id)}});
    while (rc == 0 && (rc = cursor.Fetch()) == 0) {
        const StoredAuditRecord stored = StoredAuditRecord::FromCursor(cursor);
        QString line =
            QStringLiteral("%1 %2 %3")
                .arg(stored.dated, stored.record.user.toQString(), actionText(stored.record.action));
        if (!stored.record.comment.IsEmpty())
            line += QStringLiteral(": ") + stored.record.comment.toQString();
        out.emplace_back(line);
    }
    // Running out of rows is the normal end; on another status the lines read so far stay in the
    // list.
    return rc == SQL_NO_DATA ? 0 : rc;
}

int Record(Action action, int kind, quint32 id, const CString& name, const CString& user,
           const CString& comment)
{
    SqlConnection* connection = SqlConnection::Current();
    if (!connection)
        return SQL_ERR_NO_CONNECTION;
    AuditRecord record;
    record.action = action;
    record.user = user;
    record.station = Environment::ComputerName();
    record.project = CString(connection->Schema());
    record.text1 = name;
    record.text2 = CString(QString::number(kind));
    record.text3 = CString(QString::number(id));
    record.comment = comment;
    record.key = RecordKey(name, kind);
    return AuditorBase::Write(*connection, record);
}

} // namespace MethodAudit
