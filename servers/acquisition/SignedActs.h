// Signatures given for the acts the server carries out. A signature names the record its act touched: the
// stored sample set the run made (a single injection's too), else the sample-set method of the set about
// to start or queued, else the system's own row; it is stored in the project that holds that record. An act
// is carried out only once its signature is stored (a single injection's is stored with the set it makes),
// so no act stays done whose signature the database refused.
#pragma once

#include <base/data/AuditorBase.h>
#include <base/data/SysObjSignOff.h>
#include <framework/core/CString.h>
#include <functional>

class ProjectConnections;
class SqlConnection;

// What an act touched; an empty project when it touched no set or method (the system itself).
struct ActTarget
{
    CString project;
    quint32 setId = 0;
    quint32 methodId = 0;
};

// A signature given for an act, with what the act touched and the system it acted on.
struct ActSignature
{
    SysObjSignOff::Signature signature;
    ActTarget target;
    CString system;
};

namespace SignedActs {

// Database work that stores an act's signature before the act: ACQ_OK, or ACQ_SIGNATURE_NOT_STORED.
using Work = std::function<int(ProjectConnections&)>;

// The signature's audit record, written on this server's node for `project`.
AuditRecord AuditOf(const SysObjSignOff::Signature& signature, const CString& project, const QString& node);
// Stores the signature naming the record `id` in `version`, with its audit record, on `db` inside the
// caller's transaction.
int StoreNaming(SqlConnection& db, SysObjSignOff::Signature signature, quint32 id, int version,
                const CString& project, const QString& node);
// Names the record the act touched and stores the signature on `db`, inside the caller's transaction. The
// method's version and the system's row (of `node`, in the shared schema) are read here.
int Store(ProjectConnections& connections, SqlConnection& db, const ActSignature& act, const CString& project,
          const QString& node);
// The work that stores the signature in a transaction of its own, in the project of what the act touched
// (`project` when it touched no set or method).
Work Signing(const ActSignature& act, const CString& project, const QString& node);

} // namespace SignedActs
