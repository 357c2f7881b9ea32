#include <base/data/AuditorBase.h>
#include <model/data/Calib.h>

int Calib::StoreAudited(const CString& comment)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    const Calib before = *this;
    const quint32 replaces = id;
    int rc = Store();
    // The record names the version it replaces, so the trail shows the chain of versions.
    if (rc == 0)
        rc = AuditorBase::CreateKeyed(kAuditStored, CString(QStringLiteral("CALIB:%1").arg(id)),
                                      CString(QStringLiteral("%1 %2")
                                                  .arg(procMethName.GetString())
                                                  .arg(ModelDb::IsNull(replaces) ? 0u : replaces)),
                                      comment);
    rc = transaction.End(rc);
    if (rc != 0)
        *this = before;
    return rc;
}
