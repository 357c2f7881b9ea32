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

namespace {

// Where a record went: its id and hash, and the trail's last record before it, which the head moves from.
struct Written
{
    quint32 id = 0;
    QString hash;
    quint32 previousId = 0;
    QString previousHash;
};

// The record's content as the statement's binds, for either writer.
int bindRecord(SqlCursor& cursor, const AuditRecord& r)
{
    int rc = cursor.Bind(QStringLiteral("action"), r.action);
    const std::pair<const char*, const CString&> texts[] = {
        {"usr", r.user},    {"station", r.station}, {"project", r.project},  {"text1", r.text1},
        {"text2", r.text2}, {"text3", r.text3},     {"comments", r.comment}, {"key", r.key}};
    for (const auto& [name, value] : texts)
        if (rc == 0)
            rc = cursor.Bind(QString::fromLatin1(name), value.toQString());
    return rc;
}

// The program computes id, date and hash itself where it alone writes the trail (SQLite).
int writeHere(SqlConnection& connection, const AuditRecord& r, Written& out)
{
    int rc = connection.NextId(out.id);
    if (rc == 0)
        rc = AuditChain::LastRecord(connection, out.previousId, out.previousHash);
    QDateTime now;
    if (rc == 0)
        rc = connection.ServerDate(now);
    const QString dated = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    out.hash = AuditChain::Hash(out.previousHash, out.id, dated, r);
    SqlCursor cursor(false, &connection);
    if (rc == 0)
        rc = cursor.Prepare(QStringLiteral(
            "INSERT INTO AUDITTRAIL (ID, DATED, ACTION, USR, STATION, PROJECT, TEXT1, TEXT2, TEXT3, "
            "COMMENTS, KEY, HASH) VALUES (:id, :dated, :action, :usr, :station, :project, "
            ":text1, :text2, :text3, :comments, :key, :hash)"));
    if (rc == 0)
        rc = bindRecord(cursor, r);
    if (rc == 0)
        rc = cursor.Bind(QStringLiteral("id"), qint64(out.id));
    if (rc == 0)
        rc = cursor.Bind(QStringLiteral("dated"), dated);
    if (rc == 0)
        rc = cursor.Bind(QStringLiteral("hash"), out.hash);
    return rc == 0 ? cursor.Execute() : rc;
}

// On the server the program's role may not insert records: the owner's function takes the id, the
// server's time and the hash itself and answers them.
int writeOnServer(SqlConnection& connection, const AuditRecord& r, Written& out)
{
    SqlCursor cursor(false, &connection);
    int rc = cursor.Prepare(
        QStringLiteral("SELECT RECORD_ID, RECORD_HASH, PREVIOUS_ID, PREVIOUS_HASH FROM "
                       "AUDIT_WRITE(CAST(:action AS INTEGER), "
                       "CAST(:usr AS VARCHAR), CAST(:station AS VARCHAR), CAST(:project AS VARCHAR), "
                       "CAST(:text1 AS VARCHAR), "
                       "CAST(:text2 AS VARCHAR), CAST(:text3 AS VARCHAR), CAST(:comments AS VARCHAR), "
                       "CAST(:key AS VARCHAR))"));
    if (rc == 0)
        rc = bindRecord(cursor, r);
    if (rc == 0)
        rc = cursor.Execute();
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc != 0)
        return rc == SQL_NO_DATA ? SQL_ERR_GENERAL : rc;
    out.id = quint32(cursor.Int(0));
    out.hash = cursor.Text(1);
    out.previousId = quint32(cursor.Int(2));
    out.previousHash = cursor.Text(3);
    return 0;
}

} // namespace

int AuditorBase::Write(SqlConnection& connection, const AuditRecord& r)
{
    // The record and the trail's head are one change. The next writer waits for it: on SQLite for the
    // schema's write lock, on PostgreSQL for the id sequence's row; so records chain in id order.
    return InOwnTransaction(connection, [&] {
        Written written;
        const int rc = connection.GetBackend() == SqlConnection::Backend::PostgreSQL
                           ? writeOnServer(connection, r, written)
                           : writeHere(connection, r, written);
        return rc == 0 ? AuditHead::Advance(connection, written.previousId, written.previousHash, written.id,
                                            written.hash)
                       : rc;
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
