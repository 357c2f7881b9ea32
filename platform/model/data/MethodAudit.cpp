#include <model/data/MethodAudit.h>

#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlStatus.h>

namespace MethodAudit {

CString RecordKey(const CString& name, int kind)
{
    return CString(QStringLiteral("METHOD:%1:%2").arg(kind).arg(name.toQString()));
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
