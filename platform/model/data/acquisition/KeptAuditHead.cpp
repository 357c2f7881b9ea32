/*
 * Opens its own connection to the server, fetches the signed head, decodes it and accepts it only
 * if it names the caller's database. The steps run in that order, and the first one that fails
 * ends the read.
 */
#include <base/data/AuditHeadCopy.h>
#include <base/data/Environment.h>
#include <model/data/acquisition/ASUtil.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/KeptAuditHead.h>

namespace KeptAuditHead {

bool Read(const SqlDatabaseLocation& location, AuditHead& out, QString& why)
{
    why.clear();
    ASUtil server;
    QByteArray bytes;
    int rc = server.ConnectMe(CString(), CString("kestrawn"), Environment::InstrumentServerCredential());
    if (rc == ACQ_OK)
        rc = server.GetAuditHead(bytes);
    if (rc != ACQ_OK) {
        why = QStringLiteral("The acquisition server's copy of the audit trail's end cannot be read (%1).")
                  .arg(AcqStatusText(rc));
        return false;
    }
    if (bytes.isEmpty())
        return false;
    QString database;
    // Decoding receives `out` before the database name is compared, so `out` may already be filled
    // when Read returns false and must not be used then.
    if (!AuditHeadCopy::Decode(bytes, out, database)) {
        why = QStringLiteral("The acquisition server's copy of the audit trail's end is not signed with this "
                             "node's key.");
        return false;
    }
    if (database != AuditHeadCopy::DatabaseOf(location)) {
        why =
            QStringLiteral("The acquisition server keeps the audit trail's end of %1, not of this database.")
                .arg(database);
        return false;
    }
    return true;
}

} // namespace KeptAuditHead
