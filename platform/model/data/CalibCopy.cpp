/*
 * Carries the calibrations in use from one method version to another by clearing each one's id and
 * storing it under the new method. Stored ones are fetched, changed and dropped, while the
 * caller's own is changed in place and has to be put back when the transaction fails.
 */
#include <model/data/Calib.h>
#include <model/data/ProcMeth.h>

bool Calib::HasCalibrations(quint32 procMethId)
{
    if (ModelDb::IsNull(procMethId))
        return false;
    quint32 calibId = GetNULL_IDENT();
    ModelDb::SelectId(
        QStringLiteral("SELECT MAX(ID) FROM CALIB WHERE PROCMETH_ID = :meth AND SUPERSEDED = 0"),
        {{"meth", ModelDb::Id(procMethId)}}, calibId);
    return !ModelDb::IsNull(calibId);
}

namespace {

// A copy is a calibration of its own: storing it with a null id supersedes nothing.
int storeCalibCopy(Calib& calib, const ProcMeth& method, const CString& comment)
{
    // The old id has to be saved here before the next line clears it.
    calib.originId = calib.id;
    calib.id = GetNULL_IDENT();
    calib.procMethId = method.GetId();
    calib.procMethName = method.GetName();
    calib.noteText.Empty();
    return calib.StoreAudited(comment);
}

} // namespace

int Calib::CopyCalibrations(const ProcMeth& method, const CString& comment, quint32 oldProcMethId,
                            Calib* current)
{
    if (ModelDb::IsNull(oldProcMethId) || ModelDb::IsNull(method.GetId()))
        return 0;
    Ids ids;
    int rc = ModelDb::SelectIds(
        QStringLiteral("SELECT ID FROM CALIB WHERE PROCMETH_ID = :meth AND SUPERSEDED = 0 ORDER BY ID"),
        {{"meth", ModelDb::Id(oldProcMethId)}}, ids);
    if (rc != 0)
        return rc;
    const bool copyCurrent = current != nullptr && current->procMethId == oldProcMethId;
    ModelDb::Transaction transaction;
    rc = transaction.Status();
    for (std::size_t i = 0; rc == 0 && i < ids.size(); ++i) {
        // The copy in memory is stored after the loop; copying its stored row too would give the
        // method two.
        if (copyCurrent && ids[i] == current->id)
            continue;
        // A failed fetch sets `rc`, which ends the loop and skips the current calibration.
        std::unique_ptr<Calib> stored = FetchPoly(ids[i], &rc);
        if (stored)
            rc = storeCalibCopy(*stored, method, comment);
    }
    // The current calibration last, so that it is the newest of its system and channel.
    const Calib before = copyCurrent ? *current : Calib();
    if (rc == 0 && copyCurrent)
        rc = storeCalibCopy(*current, method, comment);
    rc = transaction.End(rc);
    // Judged by the result of End, since closing the transaction can fail after every copy was
    // stored.
    if (copyCurrent) {
        if (rc != 0)
            *current = before;
        current->copyMark = 0;
    }
    return rc;
}
