/*
 * Loads and stores result set rows through one column table, and answers id queries about the sets
 * and their results. Storing does not update a row: it inserts a new one and links the earlier one
 * to it within a transaction. The list queries return a database status and put the ids into the
 * caller's list.
 */
#include <model/data/ResultSet.h>

#include <model/data/ModelFields.h>
#include <model/data/ModelTable.h>
#include <model/data/Result.h>
#include <model/data/Supersede.h>

IMPLEMENT_DYNCREATE(ResultSet, CObject)

namespace {

const ModelTable<ResultSet>& resultSetTable()
{
    using namespace ModelColumns;
    using R = ResultSet;
    static const ModelTable<R> t(
        "RESULTSET", {Id<R>("ID", &R::id), Text<R>("NAME", &R::name), Id<R>("SAMPLESET_ID", &R::sampleSetId),
                      Text<R>("METHSET_NAME", &R::methSetName), Date<R>("CREATED", &R::created),
                      Text<R>("CREATEDBY", &R::createdBy), Bool<R>("SUPERSEDED", &R::superseded),
                      Id<R>("SUPERSEDED_BY", &R::supersededBy)});
    return t;
}

} // namespace

int ResultSet::Fetch(quint32 resultSetId)
{
    return resultSetTable().Fetch(resultSetId, *this);
}

// Inserts the object as a new row, then has the row it was loaded from marked as superseded by it.
// The object ends up with the new id.
int ResultSet::Store()
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    // The earlier id must be saved before it is cleared for the insert: the supersede step and the
    // failure path both need it.
    const quint32 replaces = id;
    const QDateTime createdBefore = created;
    id = GetNULL_IDENT();
    created = ModelDb::Now();
    superseded = false;
    supersededBy = GetNULL_IDENT();
    int rc = resultSetTable().Insert(*this, &ResultSet::id);
    if (rc == 0)
        rc = Supersede::Row("RESULTSET", replaces, id);
    // End gets the outcome so far and its answer replaces it, so a failure to finish the
    // transaction counts as a failed store.
    rc = transaction.End(rc);
    // Without this the object would keep the id of a row that was not stored.
    if (rc != 0) {
        id = replaces;
        created = createdBefore;
    }
    return rc;
}

quint32 ResultSet::GetSampleSetId(quint32 resultSetId)
{
    // The query's status is dropped, so a null id is the caller's sign that nothing was found.
    quint32 out = GetNULL_IDENT();
    ModelDb::SelectId(QStringLiteral("SELECT SAMPLESET_ID FROM RESULTSET WHERE ID = :id"),
                      {{"id", ModelDb::Id(resultSetId)}}, out);
    return out;
}

int ResultSet::GetAllResultsInResultSet(quint32 resultSetId, Ids& out)
{
    return ModelDb::SelectIds(QStringLiteral("SELECT ID FROM RESULT WHERE RESULTSET_ID = :id ORDER BY ID"),
                              {{"id", ModelDb::Id(resultSetId)}}, out);
}

int ResultSet::GetSampleSetOfResultSets(quint32 setId, Ids& out)
{
    return ModelDb::SelectIds(
        QStringLiteral("SELECT ID FROM RESULTSET WHERE SAMPLESET_ID = :id AND SUPERSEDED = 0 ORDER BY ID"),
        {{"id", ModelDb::Id(setId)}}, out);
}

int ResultSet::GetResultSetOfInjections(quint32 resultSetId, Ids& out)
{
    // Grouping lists an injection once, at its lowest result id: results 10, 11 and 12 of
    // injections 7, 3 and 7 give 7, 3.
    return ModelDb::SelectIds(QStringLiteral("SELECT INJ_ID FROM RESULT WHERE RESULTSET_ID = :id "
                                             "GROUP BY INJ_ID ORDER BY MIN(ID)"),
                              {{"id", ModelDb::Id(resultSetId)}}, out);
}

int ResultSet::GetInjectionResults(quint32 resultSetId, quint32 injectionId, Ids& out)
{
    return ModelDb::SelectIds(
        QStringLiteral("SELECT ID FROM RESULT WHERE RESULTSET_ID = :id AND INJ_ID = :inj "
                       "AND FAMILY_ROLE = :main ORDER BY ID"),
        {{"id", ModelDb::Id(resultSetId)},
         {"inj", ModelDb::Id(injectionId)},
         {"main", int(Result::kMainResult)}},
        out);
}

const FieldDefs& ResultSet::GetFieldDefs()
{
    using ModelFields::Field;
    using E = ResultSet;
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(32133, &E::id, "RESULTSET", "ID", "Result Set Id"));
        d.Append(Field(32132, &E::name, "RESULTSET", "NAME", "Result Set Name", 30));
        d.Append(Field(32134, &E::methSetName, "RESULTSET", "METHSET_NAME", "Method Set", 30));
        return d;
    }();
    return defs;
}
