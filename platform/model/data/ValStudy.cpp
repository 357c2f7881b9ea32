/*
 * Keeps validation studies in VALIDATIONSTUDY, with one VALIDATIONSTUDY_PAIR row for each pair of
 * sample set and result set. Store and Remove run their statements inside a transaction, carry the
 * first error in rc and hand it to End, whose answer is what the caller gets. The queries go by
 * study id or by set id and need no ValStudy object. The edit mark is the EDIT_USER column of the
 * study's own row.
 */
#include <base/data/SqlCursor.h>
#include <model/data/ModelStatus.h>
#include <model/data/ValStudy.h>

IMPLEMENT_DYNCREATE(ValStudy, CObject)

int ValStudy::Store()
{
    // The two lists are paired by index, so unequal lengths are refused before anything is
    // written.
    if (sampleSets.size() != resultSets.size())
        return MODEL_CORRUPT;
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    quint32 newId = GetNULL_IDENT();
    int rc = ModelDb::NextId(newId);
    SqlCursor cursor;
    if (rc == 0)
        rc = cursor.Execute(QStringLiteral("INSERT INTO VALIDATIONSTUDY (ID, NAME) VALUES (:id, :name)"),
                            {{"id", ModelDb::Id(newId)}, {"name", ModelDb::Text(name)}});
    // SEQ keeps the position in the lists, which lets GetViewAsCombinations give the pairs back in
    // the same order. The loop does not start when the study's own row failed.
    for (size_t i = 0; rc == 0 && i < sampleSets.size(); ++i)
        rc = cursor.Execute(QStringLiteral("INSERT INTO VALIDATIONSTUDY_PAIR (STUDY_ID, SEQ, SAMPLESET_ID, "
                                           "RESULTSET_ID) VALUES (:id, :seq, :set, :resset)"),
                            {{"id", ModelDb::Id(newId)},
                             {"seq", int(i)},
                             {"set", ModelDb::Id(sampleSets[i])},
                             {"resset", ModelDb::Id(resultSets[i])}});
    rc = transaction.End(rc);
    // The object takes the new id only once End has reported success too, so after a failure it
    // still carries its former id.
    if (rc == 0)
        id = newId;
    return rc;
}

int ValStudy::Remove(quint32 studyId)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    // One bind list serves the lookup and the four deletes, because each of them names its only
    // parameter :id.
    const std::initializer_list<std::pair<const char*, QVariant>> binds = {{"id", ModelDb::Id(studyId)}};
    quint32 found = GetNULL_IDENT();
    int rc = ModelDb::SelectId(QStringLiteral("SELECT ID FROM VALIDATIONSTUDY WHERE ID = :id"), binds, found);
    // A DELETE that matches no row is no error in SQL, so the lookup is what tells a missing study
    // apart.
    if (rc == 0 && ModelDb::IsNull(found))
        rc = MODEL_NOT_FOUND;
    SqlCursor cursor;
    // Dependent rows go first. The first statement finds its rows through VALTESTRESULT, so
    // running it after the second would find no ids and leave the result rows behind. The study's
    // own row goes last.
    for (const char* sql : {"DELETE FROM VALTESTRESULT_RESULT WHERE VALRES_ID IN "
                            "(SELECT ID FROM VALTESTRESULT WHERE STUDY_ID = :id)",
                            "DELETE FROM VALTESTRESULT WHERE STUDY_ID = :id",
                            "DELETE FROM VALIDATIONSTUDY_PAIR WHERE STUDY_ID = :id",
                            "DELETE FROM VALIDATIONSTUDY WHERE ID = :id"}) {
        if (rc != 0)
            break;
        rc = cursor.Execute(QString::fromLatin1(sql), binds);
    }
    return transaction.End(rc);
}

int ValStudy::GetViewAsCombinations(quint32 studyId, Ids& sets, Ids& resultSetsOut)
{
    // Both lists are emptied before the query, so a failing query leaves them empty rather than
    // with old pairs. Each fetched row adds to both, which keeps them parallel.
    sets.clear();
    resultSetsOut.clear();
    SqlCursor cursor;
    if (const int rc =
            cursor.Execute(QStringLiteral("SELECT SAMPLESET_ID, RESULTSET_ID FROM VALIDATIONSTUDY_PAIR "
                                          "WHERE STUDY_ID = :id ORDER BY SEQ"),
                           {{"id", ModelDb::Id(studyId)}}))
        return rc;
    while (cursor.Fetch() == 0) {
        sets.push_back(ModelDb::IdAt(cursor, 0));
        resultSetsOut.push_back(ModelDb::IdAt(cursor, 1));
    }
    return 0;
}

int ValStudy::GetSampleSetOfStudies(quint32 sampleSetId, Ids& out)
{
    // A study can pair the same sample set with several result sets; DISTINCT names it once.
    return ModelDb::SelectIds(QStringLiteral("SELECT DISTINCT STUDY_ID FROM VALIDATIONSTUDY_PAIR "
                                             "WHERE SAMPLESET_ID = :id ORDER BY STUDY_ID"),
                              {{"id", ModelDb::Id(sampleSetId)}}, out);
}

int ValStudy::GetResSetOfStudies(quint32 resultSetId, Ids& out)
{
    return ModelDb::SelectIds(QStringLiteral("SELECT DISTINCT STUDY_ID FROM VALIDATIONSTUDY_PAIR "
                                             "WHERE RESULTSET_ID = :id ORDER BY STUDY_ID"),
                              {{"id", ModelDb::Id(resultSetId)}}, out);
}

int ValStudy::GetAllValResFromStudy(quint32 studyId, Ids& out)
{
    return ModelDb::SelectIds(QStringLiteral("SELECT ID FROM VALTESTRESULT WHERE STUDY_ID = :id ORDER BY ID"),
                              {{"id", ModelDb::Id(studyId)}}, out);
}

int ValStudy::GetProtoFromStudy(quint32 studyId, Ids& out)
{
    // Validation results without a protocol are left out, so the list can be empty although the
    // study has results.
    return ModelDb::SelectIds(
        QStringLiteral("SELECT DISTINCT PROTOCOL_ID FROM VALTESTRESULT WHERE STUDY_ID = :id "
                       "AND PROTOCOL_ID IS NOT NULL ORDER BY PROTOCOL_ID"),
        {{"id", ModelDb::Id(studyId)}}, out);
}

int ValStudy::IsMarkedForEdit(quint32 studyId)
{
    SqlCursor cursor;
    // A failed query or an unknown study also answers 0, the same as an empty EDIT_USER.
    if (cursor.Execute(QStringLiteral("SELECT EDIT_USER FROM VALIDATIONSTUDY WHERE ID = :id"),
                       {{"id", ModelDb::Id(studyId)}}) != 0 ||
        cursor.Fetch() != 0)
        return 0;
    return ModelDb::TextAt(cursor, 0).IsEmpty() ? 0 : 1;
}

int ValStudy::MarkForEdit(quint32 studyId, const CString& user)
{
    // An empty name would read as unmarked in IsMarkedForEdit, so it is refused here.
    if (user.IsEmpty())
        return METHOD_NO_USER;
    SqlCursor cursor;
    return cursor.Execute(QStringLiteral("UPDATE VALIDATIONSTUDY SET EDIT_USER = :user WHERE ID = :id"),
                          {{"user", ModelDb::Text(user)}, {"id", ModelDb::Id(studyId)}});
}

int ValStudy::UnMarkForEdit(quint32 studyId)
{
    SqlCursor cursor;
    return cursor.Execute(QStringLiteral("UPDATE VALIDATIONSTUDY SET EDIT_USER = NULL WHERE ID = :id"),
                          {{"id", ModelDb::Id(studyId)}});
}
