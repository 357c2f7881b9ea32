// An injection's instrument method, its lock (with its channels, so a lock never covers part of an
// injection) and its removal, each change with its audit record in one transaction; and a set's
// injections by the kind of sample they were drawn from.
#include <base/data/AuditorBase.h>
#include <base/data/SqlCursor.h>
#include <model/data/InjectionDB.h>
#include <model/data/ModelStatus.h>
#include <model/data/VialDB.h>
#include <utility>
#include <vector>

namespace {

// Does the work of both LockChannel and UnlockChannel. The injection is updated first, then its
// channels, then the audit record is written. Each step runs only while the status is still 0, and
// End receives the final status, so a late failure takes the earlier updates back.
int setInjectionLock(quint32 injectionId, bool lock)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    SqlCursor injection(true);
    int rc = injection.Execute(QStringLiteral("UPDATE INJECTION SET LOCKED = :locked WHERE ID = :id"),
                               {{"id", ModelDb::Id(injectionId)}, {"locked", lock ? 1 : 0}});
    // An UPDATE that matches no row still succeeds in SQL, so the row count is what reveals an
    // unknown injection. The channel update has no such test, so an injection without channels can
    // be locked too.
    if (rc == 0 && injection.RowsAffected() == 0)
        rc = MODEL_NOT_FOUND;
    if (rc == 0) {
        SqlCursor channels(true);
        rc = channels.Execute(QStringLiteral("UPDATE CHROMATOGRAM SET LOCKED = :locked WHERE INJ_ID = :id"),
                              {{"id", ModelDb::Id(injectionId)}, {"locked", lock ? 1 : 0}});
    }
    if (rc == 0)
        rc = AuditorBase::CreateKeyed(lock ? AuditorBase::ObjectLocked : AuditorBase::ObjectUnlocked,
                                      AuditorBase::MakeInjectionRecordKey(injectionId));
    return transaction.End(rc);
}

// Reads one flag column. The answer is false for a failed query and for an unknown injection as
// well as for a stored 0, so callers cannot tell these apart.
bool injectionFlag(const char* sql, quint32 injectionId)
{
    SqlCursor cursor;
    return cursor.Execute(QString::fromLatin1(sql), {{"id", ModelDb::Id(injectionId)}}) == 0 &&
           cursor.Fetch() == 0 && cursor.Int(0) != 0;
}

} // namespace

void InjectionDB::GetInjectionOfInstMeth(quint32 injectionId, quint32& method)
{
    ModelDb::SelectId(QStringLiteral("SELECT INSTMETH_ID FROM INJECTION WHERE ID = :id"),
                      {{"id", ModelDb::Id(injectionId)}}, method);
}

bool InjectionDB::IsLocked(quint32 injectionId)
{
    return injectionFlag("SELECT LOCKED FROM INJECTION WHERE ID = :id", injectionId);
}

int InjectionDB::LockChannel(quint32 injectionId)
{
    return setInjectionLock(injectionId, true);
}

int InjectionDB::UnlockChannel(quint32 injectionId)
{
    return setInjectionLock(injectionId, false);
}

bool InjectionDB::IsRemoved(quint32 injectionId)
{
    return injectionFlag("SELECT REMOVED FROM INJECTION WHERE ID = :id", injectionId);
}

int InjectionDB::Remove(quint32 injectionId, int)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    SqlCursor cursor(true);
    // Asking for REMOVED = 0 makes a second removal match no row. It then ends as MODEL_NOT_FOUND
    // and writes no second audit record.
    int rc = cursor.Execute(QStringLiteral("UPDATE INJECTION SET REMOVED = 1 WHERE ID = :id AND REMOVED = 0"),
                            {{"id", ModelDb::Id(injectionId)}});
    if (rc == 0 && cursor.RowsAffected() == 0)
        rc = MODEL_NOT_FOUND;
    // The audit record follows only when a row has changed, and if it fails the removal is not
    // kept either.
    if (rc == 0)
        rc = AuditorBase::CreateKeyed(AuditorBase::ObjectRemoved,
                                      AuditorBase::MakeInjectionRecordKey(injectionId));
    return transaction.End(rc);
}

int InjectionDB::GetSampleSetOfUniqueVials(quint32 setId, Ids& out)
{
    // The vial is read from the injection itself, not from the copy in the listing. Injections
    // from vials 7, 9 and 7 give 7 and 9; those without a vial are left out.
    return ModelDb::SelectIds(
        QStringLiteral("SELECT DISTINCT I.VIAL_ID FROM INJECTION I JOIN INJ2SSET L "
                       "ON L.INJ_ID = I.ID WHERE L.SSET_ID = :id AND I.VIAL_ID IS NOT NULL "
                       "ORDER BY I.VIAL_ID"),
        {{"id", ModelDb::Id(setId)}}, out);
}

namespace {

// The set's injections with their vials' sample types (-1 without a vial), in id order.
int injectionsWithSampleTypes(quint32 setId, std::vector<std::pair<quint32, int>>& out)
{
    SqlCursor cursor;
    // The LEFT JOIN keeps injections without a vial, which an inner join would drop, and COALESCE
    // turns their missing type into -1. Rows are appended, so the caller passes an empty vector.
    if (const int rc = cursor.Execute(
            QStringLiteral("SELECT I.ID, COALESCE(V.SAMPLETYPE, -1) FROM INJ2SSET L JOIN INJECTION I "
                           "ON I.ID = L.INJ_ID LEFT JOIN VIAL V ON V.ID = I.VIAL_ID WHERE L.SSET_ID = :id "
                           "ORDER BY I.ID"),
            {{"id", ModelDb::Id(setId)}}))
        return rc;
    while (cursor.Fetch() == 0)
        out.emplace_back(ModelDb::IdAt(cursor, 0), int(cursor.Int(1)));
    return 0;
}

// Picks either kind from the same query. VialDB judges the types here, so the SQL needs no list of
// standard types of its own. The output is cleared first and therefore stays empty when the query
// fails.
int injectionsOfKind(quint32 setId, Ids& out, bool standards)
{
    out.clear();
    std::vector<std::pair<quint32, int>> injections;
    if (const int rc = injectionsWithSampleTypes(setId, injections))
        return rc;
    for (const auto& [injection, sampleType] : injections) {
        const bool standard = VialDB::IsStandardType(sampleType);
        // Everything after the colon belongs to the unknowns: the type must be neither a standard
        // nor the control type. A control that is not a standard type thus lands in neither list.
        if (standards ? standard : !standard && sampleType != VialDB::kControlType)
            out.push_back(injection);
    }
    return 0;
}

} // namespace

int InjectionDB::GetSampleSetOfStandards(quint32 setId, Ids& out)
{
    return injectionsOfKind(setId, out, true);
}

int InjectionDB::GetSampleSetOfUnknowns(quint32 setId, Ids& out)
{
    return injectionsOfKind(setId, out, false);
}
