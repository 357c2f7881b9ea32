// Locking a sample set: the set and the channels it acquired change together, with the set's audit record,
// so a lock never covers only part of a set.
#include <model/data/SampleSetDB.h>

#include <base/data/AuditorBase.h>
#include <base/data/SqlCursor.h>

namespace {

// The SAMPLESET.TYPE value that IsProcessOnlySampleSet looks for.
constexpr int kProcessOnlySetType = 2;

// The name is read first because the audit record at the end carries it. Each step runs only while
// rc is still 0, so the code of the first failure is what reaches End. Both updates and the audit
// record belong inside the one transaction; a step moved out of it could leave the set and its
// channels disagreeing.
int setSampleSetLock(quint32 setId, bool lock)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    CString name;
    int rc = SampleSetDB::GetName(setId, name);
    if (rc == 0) {
        SqlCursor set(true);
        rc = set.Execute(QStringLiteral("UPDATE SAMPLESET SET LOCKED = :locked WHERE ID = :id"),
                         {{"id", ModelDb::Id(setId)}, {"locked", lock ? 1 : 0}});
    }
    if (rc == 0) {
        SqlCursor channels(true);
        rc = channels.Execute(
            QStringLiteral("UPDATE CHROMATOGRAM SET LOCKED = :locked WHERE SAMPLESET_ID = :id"),
            {{"id", ModelDb::Id(setId)}, {"locked", lock ? 1 : 0}});
    }
    if (rc == 0)
        rc = AuditorBase::CreateKeyed(lock ? AuditorBase::ObjectLocked : AuditorBase::ObjectUnlocked,
                                      AuditorBase::MakeSampleSetRecordKey(setId), name);
    return transaction.End(rc);
}

} // namespace

// Takes the id of an injection, not of a set: INJ2SSET leads to the sets linked to it, and one of
// the wanted type is enough. A failed query also gives false.
bool SampleSetDB::IsProcessOnlySampleSet(quint32 injectionId)
{
    SqlCursor cursor;
    return cursor.Execute(QStringLiteral("SELECT 1 FROM INJ2SSET L JOIN SAMPLESET S ON S.ID = L.SSET_ID "
                                         "WHERE L.INJ_ID = :id AND S.TYPE = :type"),
                          {{"id", ModelDb::Id(injectionId)}, {"type", kProcessOnlySetType}}) == 0 &&
           cursor.Fetch() == 0;
}

// False also stands for an id without a row and for a failed query.
bool SampleSetDB::IsLocked(quint32 setId)
{
    SqlCursor cursor;
    return cursor.Execute(QStringLiteral("SELECT LOCKED FROM SAMPLESET WHERE ID = :id"),
                          {{"id", ModelDb::Id(setId)}}) == 0 &&
           cursor.Fetch() == 0 && cursor.Int(0) != 0;
}

int SampleSetDB::LockChannel(quint32 setId)
{
    return setSampleSetLock(setId, true);
}

int SampleSetDB::UnlockChannel(quint32 setId)
{
    return setSampleSetLock(setId, false);
}
