#include <base/data/AuditChain.h>
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/OwnTransaction.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>

namespace {

// The record takes user, station and project from the current context.
int writeAuditInContext(AuditRecord record)
{
    ProjectContext* context = ProjectContext::Current();
    SqlConnection* connection = context ? context->Connection() : SqlConnection::Current();
    if (!connection)
        return SQL_ERR_NO_CONNECTION;
    record.user = context ? context->UserName() : CString();
    record.project = context ? context->ProjectName() : CString();
    record.station = Environment::ComputerName();
    return AuditorBase::Write(*connection, record);
}

} // namespace

int AuditorBase::Create(int action, const CString& text1, const CString& text2, const CString& comment)
{
    AuditRecord record;
    record.action = action;
    record.text1 = text1;
    record.text2 = text2;
    record.comment = comment;
    return writeAuditInContext(record);
}

int AuditorBase::CreateKeyed(int action, const CString& key, const CString& text1, const CString& comment)
{
    AuditRecord record;
    record.action = action;
    record.text1 = text1;
    record.comment = comment;
    record.key = key;
    return writeAuditInContext(record);
}

CString AuditorBase::MakeSampleSetRecordKey(quint32 id)
{
    return CString(QStringLiteral("SAMPLESET:%1").arg(id));
}

CString AuditorBase::MakeInjectionRecordKey(quint32 id)
{
    return CString(QStringLiteral("INJECTION:%1").arg(id));
}

CString AuditorBase::MakeChannelRecordKey(quint32 id)
{
    return CString(QStringLiteral("CHROMATOGRAM:%1").arg(id));
}

CString AuditorBase::MakeResultRecordKey(quint32 id)
{
    return CString(QStringLiteral("RESULT:%1").arg(id));
}

CString AuditorBase::MakeResultSetRecordKey(quint32 id)
{
    return CString(QStringLiteral("RESULTSET:%1").arg(id));
}

CString AuditorBase::MakeCalibrationRecordKey(quint32 id)
{
    return CString(QStringLiteral("CALIB:%1").arg(id));
}

int AuditorBase::Write(SqlConnection& connection, const AuditRecord& r)
{
    // The id, the previous record's hash, the record and the trail's head are one change. The next writer
    // waits for it: on SQLite for the schema's write lock, on PostgreSQL for the id sequence's row; so
    // records chain in id order.
    return InOwnTransaction(connection, [&] {
        quint32 id = 0;
        int rc = connection.NextId(id);
        quint32 previousId = 0;
        QString previous;
        if (rc == 0)
            rc = AuditChain::LastRecord(connection, previousId, previous);
        QDateTime now;
        if (rc == 0)
            rc = connection.ServerDate(now);
        const QString dated = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QString hash = AuditChain::Hash(previous, id, dated, r);
        if (rc == 0)
            rc = AuditHead::Advance(connection, previousId, previous, id, hash);
        SqlCursor cursor(false, &connection);
        if (rc == 0)
            rc = cursor.Execute(
                QStringLiteral(
                    "INSERT INTO AUDITTRAIL (ID, DATED, ACTION, USR, STATION, PROJECT, TEXT1, TEXT2, TEXT3, "
                    "COMMENTS, KEY, HASH) VALUES (:id, :dated, :action, :usr, :station, :project, "
                    ":text1, :text2, :text3, :comments, :key, :hash)"),
                {{"id", qint64(id)},
                 {"dated", dated},
                 {"action", r.action},
                 {"usr", r.user.toQString()},
                 {"station", r.station.toQString()},
                 {"project", r.project.toQString()},
                 {"text1", r.text1.toQString()},
                 {"text2", r.text2.toQString()},
                 {"text3", r.text3.toQString()},
                 {"comments", r.comment.toQString()},
                 {"key", r.key.toQString()},
                 {"hash", hash}});
        return rc;
    });
}

CString AuditorBase::MakeCustomFieldRecordKey(quint32 id)
{
    return CString(QStringLiteral("CUSTOMFIELD:%1").arg(id));
}

CString AuditorBase::MakeValidationStudyRecordKey(quint32 id)
{
    return CString(QStringLiteral("VALIDATIONSTUDY:%1").arg(id));
}

CString AuditorBase::MakeValidationResultRecordKey(quint32 id)
{
    return CString(QStringLiteral("VALTESTRESULT:%1").arg(id));
}
