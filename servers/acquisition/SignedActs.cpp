/*
 * Stores the signature of an act together with its audit record. Signing packs the act into work
 * that is run later with the project connections; that work opens a transaction, lets Store choose
 * the record the signature names, and commits or rolls back. Store passes the chosen id and
 * version to StoreNaming, which adds the record built by AuditOf. The caller learns from the
 * returned code whether the act may go ahead.
 */
#include "SignedActs.h"

#include "ProjectConnections.h"
#include "UseConnection.h"

#include <base/data/SqlConnection.h>
#include <base/data/SystemInfo.h>
#include <cstdio>
#include <model/data/Method.h>
#include <model/data/acquisition/AcqStatus.h>

namespace {

// The id of the system `name` on `node`, 0 when the shared schema does not know it.
quint32 systemRowOf(ProjectConnections& connections, const QString& node, const CString& name, int& rc)
{
    SqlConnection* shared = connections.Project(QString(), &rc);
    SystemInfos systems;
    // A return of 0 alone does not say why: rc is nonzero when the connection or the read failed,
    // and 0 when the system is simply not listed.
    if (shared == nullptr || (rc = systems.FetchAll(*shared)) != 0)
        return 0;
    for (const SystemInfo& system : systems)
        if (system.node.CompareNoCase(CString(node)) == 0 && system.name.CompareNoCase(name) == 0)
            return system.id;
    return 0;
}

} // namespace

AuditRecord SignedActs::AuditOf(const SysObjSignOff::Signature& signature, const CString& project,
                                const QString& node)
{
    AuditRecord record;
    record.action = AuditorBase::SignOff;
    record.user = CString(signature.user);
    record.station = CString(node);
    record.project = project;
    record.text1 = CString(signature.objectName);
    record.comment = CString(signature.comment);
    return record;
}

int SignedActs::StoreNaming(SqlConnection& db, SysObjSignOff::Signature signature, quint32 id, int version,
                            const CString& project, const QString& node)
{
    signature.recordId = id;
    signature.recordVersion = version;
    return SysObjSignOff::Store(db, signature, AuditOf(signature, project, node));
}

int SignedActs::Store(ProjectConnections& connections, SqlConnection& db, const ActSignature& act,
                      const CString& project, const QString& node)
{
    // A stored set wins over a method, and a method over the system; sets and systems are signed
    // as version 0.
    if (act.target.setId != 0)
        return StoreNaming(db, act.signature, act.target.setId, 0, project, node);
    if (act.target.methodId != 0) {
        // The version lookup takes no connection argument, so db is made the current one for this
        // block.
        const UseConnection use(&db);
        return StoreNaming(db, act.signature, act.target.methodId, Method::VersionFromID(act.target.methodId),
                           project, node);
    }
    int rc = 0;
    const quint32 system = systemRowOf(connections, node, act.system, rc);
    return rc != 0 ? rc : StoreNaming(db, act.signature, system, 0, project, node);
}

SignedActs::Work SignedActs::Signing(const ActSignature& act, const CString& project, const QString& node)
{
    const CString holder = act.target.project.IsEmpty() ? project : act.target.project;
    // The work runs after this call has returned, so it holds copies of the act, project and node.
    return [act, holder, node](ProjectConnections& connections) {
        int rc = 0;
        SqlConnection* db = connections.Project(holder.toQString(), &rc);
        if (db != nullptr && (rc = db->Begin()) == 0) {
            if ((rc = Store(connections, *db, act, holder, node)) == 0)
                rc = db->Commit();
            else
                db->Rollback();
        }
        if (rc == 0)
            return int(ACQ_OK);
        // After a failure at any stage, a failed commit included, the connection is given up
        // rather than used again.
        connections.Drop(holder.toQString());
        std::fprintf(stderr,
                     "kestrawn-acqd: the signature of %s cannot be stored (%d); the act is not done\n",
                     act.signature.user.toLocal8Bit().constData(), rc);
        return int(ACQ_SIGNATURE_NOT_STORED);
    };
}
