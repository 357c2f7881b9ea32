/*
 * Stores and reads validation outcomes: a VALTESTRESULT row for the outcome itself and a
 * VALTESTRESULT_RESULT row for each result it judged. Store writes both kinds in one transaction;
 * FetchPoly rebuilds the object and leaves the results to GetResultsForValidationResult.
 * GetResultsOrLinkedResults builds on these two to reach results held by linked outcomes. The
 * remaining lookups search the same two tables by result, by method or by validation result and
 * return bare ids.
 */
#include <algorithm>
#include <base/data/SqlCursor.h>
#include <model/data/ModelStatus.h>
#include <model/data/ValTestResult.h>

IMPLEMENT_DYNCREATE(ValTestResult, CObject)

int ValTestResult::Store()
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    quint32 newId = GetNULL_IDENT();
    int rc = ModelDb::NextId(newId);
    SqlCursor cursor;
    // The links are stored as plain numbers, so "none" is kept as 0, the value
    // GetResultsOrLinkedResults skips.
    if (rc == 0)
        rc = cursor.Execute(
            QStringLiteral(
                "INSERT INTO VALTESTRESULT (ID, NAME, TYPE, STUDY_ID, PROTOCOL_ID, LINK1_ID, LINK2_ID) "
                "VALUES (:id, :name, :type, :study, :protocol, :link1, :link2)"),
            {{"id", ModelDb::Id(newId)},
             {"name", ModelDb::Text(name)},
             {"type", type},
             {"study", ModelDb::Id(studyId)},
             {"protocol", ModelDb::Id(protocolId)},
             {"link1", qint64(link1)},
             {"link2", qint64(link2)}});
    // The result rows refer to newId, so they are written only after the outcome's row went in,
    // and the first failure stops the loop.
    for (const quint32 result : results) {
        if (rc != 0)
            break;
        rc = cursor.Execute(
            QStringLiteral("INSERT INTO VALTESTRESULT_RESULT (VALRES_ID, RES_ID) VALUES (:id, :result)"),
            {{"id", ModelDb::Id(newId)}, {"result", ModelDb::Id(result)}});
    }
    rc = transaction.End(rc);
    // The id is set last, so a failed store does not leave the object with the id of a row that
    // was not kept.
    if (rc == 0)
        id = newId;
    return rc;
}

int ValTestResult::FetchPoly(quint32 validationResultId, bool withResults,
                             std::unique_ptr<ValTestResult>& out)
{
    SqlCursor cursor;
    if (const int rc =
            cursor.Execute(QStringLiteral("SELECT NAME, TYPE, STUDY_ID, PROTOCOL_ID, LINK1_ID, LINK2_ID "
                                          "FROM VALTESTRESULT WHERE ID = :id"),
                           {{"id", ModelDb::Id(validationResultId)}}))
        return rc;
    if (cursor.Fetch() != 0)
        return MODEL_NOT_FOUND;
    // The object is filled locally and handed over at the end; on an error, reading the results
    // included, the caller's pointer keeps what it held.
    auto fetched = std::make_unique<ValTestResult>();
    fetched->id = validationResultId;
    fetched->name = ModelDb::TextAt(cursor, 0);
    fetched->type = int(cursor.Int(1));
    fetched->studyId = ModelDb::IdAt(cursor, 2);
    fetched->protocolId = ModelDb::IdAt(cursor, 3);
    fetched->link1 = ModelDb::IdAt(cursor, 4);
    fetched->link2 = ModelDb::IdAt(cursor, 5);
    if (withResults)
        if (const int rc = GetResultsForValidationResult(validationResultId, fetched->results))
            return rc;
    out = std::move(fetched);
    return 0;
}

int ValTestResult::GetResultsForValidationResult(quint32 validationResultId, Ids& out)
{
    return ModelDb::SelectIds(
        QStringLiteral("SELECT RES_ID FROM VALTESTRESULT_RESULT WHERE VALRES_ID = :id ORDER BY RES_ID"),
        {{"id", ModelDb::Id(validationResultId)}}, out);
}

int ValTestResult::GetResultsOrLinkedResults(quint32 validationResultId, int resultType, Ids& out)
{
    // Results of its own win: the links are looked at only when the query succeeded and found
    // none.
    if (const int rc = GetResultsForValidationResult(validationResultId, out); rc != 0 || !out.empty())
        return rc;
    // The caller's resultType decides here, not the TYPE stored in the row. Other types have no
    // links to follow, so an empty list is a valid answer.
    if (resultType != kComparisonType && resultType != kRepetitionType)
        return 0;
    std::unique_ptr<ValTestResult> fetched;
    if (const int rc = FetchPoly(validationResultId, resultType == kRepetitionType, fetched))
        return rc;
    // A repetition uses link1 alone; a comparison adds link2.
    Ids links{fetched->link1};
    if (resultType == kComparisonType)
        links.push_back(fetched->link2);
    // Links are followed one level deep: a linked outcome without results adds nothing, even if it
    // has links itself. If reading the second link fails, out already holds the results of the
    // first.
    for (const quint32 link : links) {
        if (link == 0)
            continue;
        Ids linked;
        if (const int rc = GetResultsForValidationResult(link, linked))
            return rc;
        // Two linked outcomes can share results. With 11 and 12 under the first link and 12 and 13
        // under the second, out becomes 11, 12, 13.
        for (const quint32 result : linked)
            if (std::find(out.begin(), out.end(), result) == out.end())
                out.push_back(result);
    }
    return 0;
}

int ValTestResult::GetValidationResultForOrvikResult(quint32 resultId, Ids& out)
{
    return ModelDb::SelectIds(
        QStringLiteral("SELECT VALRES_ID FROM VALTESTRESULT_RESULT WHERE RES_ID = :id ORDER BY VALRES_ID"),
        {{"id", ModelDb::Id(resultId)}}, out);
}

int ValTestResult::GetValidationResultsForMethod(quint32 methodId, Ids& out)
{
    return ModelDb::SelectIds(
        QStringLiteral("SELECT ID FROM VALTESTRESULT WHERE PROTOCOL_ID = :id ORDER BY ID"),
        {{"id", ModelDb::Id(methodId)}}, out);
}

int ValTestResult::GetProtocolForValidationResult(quint32 validationResultId, quint32& out)
{
    // Reads the single column instead of building a whole ValTestResult through FetchPoly.
    return ModelDb::SelectId(QStringLiteral("SELECT PROTOCOL_ID FROM VALTESTRESULT WHERE ID = :id"),
                             {{"id", ModelDb::Id(validationResultId)}}, out);
}

int ValTestResult::GetStudyForValidationResult(quint32 validationResultId, quint32& out)
{
    return ModelDb::SelectId(QStringLiteral("SELECT STUDY_ID FROM VALTESTRESULT WHERE ID = :id"),
                             {{"id", ModelDb::Id(validationResultId)}}, out);
}
