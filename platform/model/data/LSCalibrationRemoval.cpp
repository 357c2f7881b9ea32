/*
 * Lists the results behind a calibration and deletes a calibration together with its result links.
 * The deletion is a chain on one status code: after the first failure the later steps are skipped.
 */
#include <base/data/AuditorBase.h>
#include <base/data/SqlCursor.h>
#include <model/data/LSCalibration.h>

// The join drops results marked as removed, so the list can be shorter than the stored links.
int LSCalibration::GetLSCalibOfResults(quint32 calibrationId, Ids& out)
{
    return ModelDb::SelectIds(
        QStringLiteral("SELECT L.RES_ID FROM LSCALIB L JOIN RESULT R ON R.ID = L.RES_ID "
                       "WHERE L.ID = :id AND R.REMOVED = 0 ORDER BY L.RES_ID"),
        {{"id", ModelDb::Id(calibrationId)}}, out);
}

int LSCalibration::Remove(quint32 calibrationId, bool audit, int)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    SqlCursor cursor(true);
    int rc = cursor.Execute(QStringLiteral("DELETE FROM LSCALIB WHERE ID = :id"),
                            {{"id", ModelDb::Id(calibrationId)}});
    // Rows of both tables are added up, so a calibration without linked results still counts as
    // stored.
    qint64 removed = rc == 0 ? cursor.RowsAffected() : 0;
    if (rc == 0)
        rc = cursor.Execute(QStringLiteral("DELETE FROM LSCALIB_DEF WHERE ID = :id"),
                            {{"id", ModelDb::Id(calibrationId)}});
    if (rc == 0)
        removed += cursor.RowsAffected();
    if (rc == 0 && removed == 0)
        rc = kNotStored;
    if (rc == 0 && audit)
        rc = AuditorBase::CreateKeyed(AuditorBase::ObjectRemoved,
                                      AuditorBase::MakeCalibrationRecordKey(calibrationId));
    return transaction.End(rc);
}
