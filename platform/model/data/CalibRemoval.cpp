/*
 * Deletes a whole calibration, found through any one of its curves. A running status links the
 * steps: the first failure skips all that follow, and End receives it to settle the transaction.
 */
#include <base/data/AuditorBase.h>
#include <base/data/SqlCursor.h>
#include <model/data/CalCurveDb.h>
#include <model/data/Calib.h>
#include <model/data/ModelStatus.h>

namespace {

int executeCalibRemoval(const char* sql, quint32 calibId)
{
    SqlCursor cursor(true);
    return cursor.Execute(QString::fromLatin1(sql), {{"id", ModelDb::Id(calibId)}});
}

} // namespace

int Calib::RemoveWithCalCurveID(quint32 curveId, bool audit, int)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    quint32 calibId = GetNULL_IDENT();
    int rc = CalCurveDb::GetCurveOfCalib(curveId, calibId);
    // A lookup that succeeds but leaves the null id means that no such curve is stored.
    if (rc == 0 && calibId == GetNULL_IDENT())
        rc = MODEL_NOT_FOUND;
    Ids users;
    if (rc == 0)
        rc =
            ModelDb::SelectIds(QStringLiteral("SELECT ID FROM RESULT WHERE CALIB_ID = :id AND SUPERSEDED = 0 "
                                              "AND REMOVED = 0"),
                               {{"id", ModelDb::Id(calibId)}}, users);
    if (rc == 0 && !users.empty())
        rc = kInUse;
    // Points go first because they are found through the curve rows; deleting those earlier would
    // leave the points behind.
    for (const char* sql :
         {"DELETE FROM CALPOINT WHERE CURVE_ID IN (SELECT ID FROM CALCURVE WHERE CALIB_ID = :id)",
          "DELETE FROM CALCURVE WHERE CALIB_ID = :id", "DELETE FROM CALIB WHERE ID = :id"})
        if (rc == 0)
            rc = executeCalibRemoval(sql, calibId);
    // Written before the transaction ends, so a failed record also fails the removal.
    if (rc == 0 && audit)
        rc = AuditorBase::CreateKeyed(AuditorBase::ObjectRemoved,
                                      AuditorBase::MakeCalibrationRecordKey(calibId));
    return transaction.End(rc);
}
