// What a stored result belongs to and was made with, and its removal. A removed result keeps its row
// (and its peaks and family): it only leaves the lists.
#include <base/data/AuditorBase.h>
#include <base/data/SqlCursor.h>
#include <model/data/Method.h>
#include <model/data/ModelStatus.h>
#include <model/data/Result.h>

namespace {

// Callers get the id alone, not the status of the query. The value starts as the null id, for a
// query that finds nothing to read.
quint32 resultLinkColumn(const QString& sql, quint32 resultId)
{
    quint32 out = GetNULL_IDENT();
    ModelDb::SelectId(sql, {{"id", ModelDb::Id(resultId)}}, out);
    return out;
}

} // namespace

quint32 Result::GetInjId(quint32 resultId)
{
    return resultLinkColumn(QStringLiteral("SELECT INJ_ID FROM RESULT WHERE ID = :id"), resultId);
}

quint32 Result::GetSampleSetId(quint32 resultId)
{
    return resultLinkColumn(QStringLiteral("SELECT SAMPLESET_ID FROM RESULT WHERE ID = :id"), resultId);
}

quint32 Result::GetResultSetId(quint32 resultId)
{
    return resultLinkColumn(QStringLiteral("SELECT RESULTSET_ID FROM RESULT WHERE ID = :id"), resultId);
}

// Lists the results of one injection by ascending id, leaving out removed ones. Sub-results are
// not filtered out, so one that carries this injection id is listed too.
int Result::GetInjectionOfResults(quint32 injectionId, Ids& out)
{
    return ModelDb::SelectIds(
        QStringLiteral("SELECT ID FROM RESULT WHERE INJ_ID = :id AND REMOVED = 0 ORDER BY ID"),
        {{"id", ModelDb::Id(injectionId)}}, out);
}

// The instrument method is recorded on the injection, not on the result, so a result without a
// matching INJECTION row gives no method.
void Result::GetResultOfInstMeth(quint32 resultId, quint32& method)
{
    method = resultLinkColumn(QStringLiteral("SELECT I.INSTMETH_ID FROM RESULT R JOIN INJECTION I "
                                             "ON I.ID = R.INJ_ID WHERE R.ID = :id"),
                              resultId);
}

void Result::GetResultOfProcMeth(quint32 resultId, quint32& method)
{
    method = resultLinkColumn(QStringLiteral("SELECT PROCMETH_ID FROM RESULT WHERE ID = :id"), resultId);
}

// A result set records its method set by name, so this answers the method now current under that
// name, not necessarily the one used at the time. If versions 10 and 12 share the name and 12 is
// current, the answer is 12. The inner joins leave the null id for a result outside a result set.
void Result::GetResultOfMethodSet(quint32 resultId, quint32& method)
{
    method = GetNULL_IDENT();
    SqlCursor cursor;
    if (cursor.Execute(QStringLiteral("SELECT M.ID FROM RESULT R JOIN RESULTSET S ON S.ID = R.RESULTSET_ID "
                                      "JOIN METHOD M ON M.NAME = S.METHSET_NAME "
                                      "WHERE R.ID = :id AND M.TYPE = :type AND M.ISCURRENT = 1"),
                       {{"id", ModelDb::Id(resultId)}, {"type", int(Method::kMethodSet)}}) == 0 &&
        cursor.Fetch() == 0)
        method = ModelDb::IdAt(cursor, 0);
}

void Result::GetPeakOfResultEx(quint32 peakId, quint32& result)
{
    result = resultLinkColumn(QStringLiteral("SELECT ID FROM RESULT WHERE ID = :id"), peakId);
}

// A result that does not exist or cannot be read answers false, the same as one still listed.
bool Result::IsRemoved(quint32 resultId)
{
    SqlCursor cursor;
    return cursor.Execute(QStringLiteral("SELECT REMOVED FROM RESULT WHERE ID = :id"),
                          {{"id", ModelDb::Id(resultId)}}) == 0 &&
           cursor.Fetch() == 0 && cursor.Int(0) != 0;
}

// Marks the one row as removed and, if asked, writes the audit record in the same transaction. The
// caller must give the stored type of the result, because the update matches on it as well as on
// the id.
int Result::Remove(quint32 resultId, int resultType, bool audit, int)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    SqlCursor cursor(true);
    int rc = cursor.Execute(QStringLiteral("UPDATE RESULT SET REMOVED = 1 "
                                           "WHERE ID = :id AND RESULT_TYPE = :type AND REMOVED = 0"),
                            {{"id", ModelDb::Id(resultId)}, {"type", resultType}});
    // No row changes when the id is unknown, the type differs or the result is already removed. A
    // second Remove of the same id therefore answers MODEL_NOT_FOUND and writes no second audit
    // record.
    if (rc == 0 && cursor.RowsAffected() == 0)
        rc = MODEL_NOT_FOUND;
    if (rc == 0 && audit)
        rc = AuditorBase::CreateKeyed(AuditorBase::ObjectRemoved, AuditorBase::MakeResultRecordKey(resultId));
    // End receives the first non-zero status, whether it came from the update or from the audit
    // record.
    return transaction.End(rc);
}
