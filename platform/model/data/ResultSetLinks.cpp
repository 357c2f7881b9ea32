// The methods a result set's results were made with, and its removal. A removed result set keeps its
// row and its results: it only leaves the lists.
#include <base/data/AuditorBase.h>
#include <base/data/SqlCursor.h>
#include <model/data/ModelStatus.h>
#include <model/data/ResultSet.h>

// Finds the methods behind a result set by joining from its results or its own row, and handles
// removal through the REMOVED flag in that row. The queries skip null method ids, so data without
// a method adds nothing to the list. Here the instrument method comes from the injection of each
// result, and DISTINCT folds injections that share one.
int ResultSet::GetResultSetOfInstMeths(quint32 resultSetId, Ids& out)
{
    return ModelDb::SelectIds(QStringLiteral("SELECT DISTINCT I.INSTMETH_ID FROM RESULT R "
                                             "JOIN INJECTION I ON I.ID = R.INJ_ID WHERE R.RESULTSET_ID = :id "
                                             "AND I.INSTMETH_ID IS NOT NULL ORDER BY I.INSTMETH_ID"),
                              {{"id", ModelDb::Id(resultSetId)}}, out);
}

int ResultSet::GetResultSetOfProcMeths(quint32 resultSetId, Ids& out)
{
    return ModelDb::SelectIds(
        QStringLiteral("SELECT DISTINCT PROCMETH_ID FROM RESULT WHERE RESULTSET_ID = :id "
                       "AND PROCMETH_ID IS NOT NULL ORDER BY PROCMETH_ID"),
        {{"id", ModelDb::Id(resultSetId)}}, out);
}

// Starts from the result set's own row rather than its results, so it also answers for a set that
// holds none.
int ResultSet::GetResultSetOfSampleSetMeths(quint32 resultSetId, Ids& out)
{
    return ModelDb::SelectIds(QStringLiteral("SELECT S.METHOD_ID FROM RESULTSET R JOIN SAMPLESET S "
                                             "ON S.ID = R.SAMPLESET_ID WHERE R.ID = :id "
                                             "AND S.METHOD_ID IS NOT NULL"),
                              {{"id", ModelDb::Id(resultSetId)}}, out);
}

// A failed query or an unknown id also gives false, so false does not prove that the set exists.
bool ResultSet::IsRemoved(quint32 resultSetId)
{
    SqlCursor cursor;
    return cursor.Execute(QStringLiteral("SELECT REMOVED FROM RESULTSET WHERE ID = :id"),
                          {{"id", ModelDb::Id(resultSetId)}}) == 0 &&
           cursor.Fetch() == 0 && cursor.Int(0) != 0;
}

int ResultSet::Remove(quint32 resultSetId, bool audit, int)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    SqlCursor cursor(true);
    // The REMOVED = 0 condition makes a second removal touch no row, which is then reported like
    // an unknown id.
    int rc = cursor.Execute(QStringLiteral("UPDATE RESULTSET SET REMOVED = 1 WHERE ID = :id AND REMOVED = 0"),
                            {{"id", ModelDb::Id(resultSetId)}});
    if (rc == 0 && cursor.RowsAffected() == 0)
        rc = MODEL_NOT_FOUND;
    if (rc == 0 && audit) {
        // The name is only a text for the audit record: if it cannot be read, the record is made
        // with an empty name.
        CString name;
        SqlCursor named;
        if (named.Execute(QStringLiteral("SELECT NAME FROM RESULTSET WHERE ID = :id"),
                          {{"id", ModelDb::Id(resultSetId)}}) == 0 &&
            named.Fetch() == 0)
            name = ModelDb::TextAt(named, 0);
        // The audit status goes into the transaction's end, so the flag and its record stand or
        // fall together.
        rc = AuditorBase::CreateKeyed(AuditorBase::ObjectRemoved,
                                      AuditorBase::MakeResultSetRecordKey(resultSetId), name);
    }
    return transaction.End(rc);
}
