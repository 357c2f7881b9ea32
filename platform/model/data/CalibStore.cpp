/*
 * Stores a calibration together with its audit record and builds that record.
 */
#include <base/data/AuditorBase.h>
#include <model/data/Calib.h>
#include <model/data/CalibCurrent.h>

int Calib::StoreAudited(const CString& comment)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    // Store changes the object, so this copy restores it when the store, the record or the end of
    // the transaction fails.
    const Calib before = *this;
    // Store assigns a new id, so the replaced one is kept for the record.
    const quint32 replaces = id;
    int rc = Store();
    if (rc == 0) {
        const AuditRecord record = CalibStoredAuditRecord(*this, replaces, comment);
        rc = AuditorBase::CreateKeyed(record.action, record.key, record.text1, record.comment);
    }
    rc = transaction.End(rc);
    if (rc != 0)
        *this = before;
    return rc;
}

AuditRecord CalibStoredAuditRecord(const Calib& calib, quint32 replaced, const CString& comment)
{
    AuditRecord record;
    record.action = Calib::kAuditStored;
    // The record names the version it replaces, so the trail shows the chain of versions.
    record.key = CString(QStringLiteral("CALIB:%1").arg(calib.id));
    // Replacing calibration 41 of method "Assay" gives "Assay 41"; a first version gives "Assay
    // 0".
    record.text1 = CString(QStringLiteral("%1 %2")
                               .arg(calib.procMethName.GetString())
                               .arg(ModelDb::IsNull(replaced) ? 0u : replaced));
    record.comment = comment;
    return record;
}
