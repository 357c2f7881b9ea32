// AcqSession: the requests that act for a laboratory user, each checked against the laboratory database
// again and audited with the user.
#include "AcqAudit.h"
#include "AcqServer.h"
#include "AcqSession.h"
#include "NodeUser.h"
#include "SimSystem.h"

#include <QStringList>
#include <model/data/acquisition/AcqCodec.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/SignedAct.h>

namespace {

using AcqCodec::Key;

// The audit trail's text columns hold this many characters.
constexpr qsizetype kAuditTextLength = 4000;
// How long a proof the database confirmed stands in for one it cannot confirm now.
constexpr auto kRecentProof = std::chrono::minutes(10);

} // namespace

// Hands the question to check(), so `then` runs later and once, on the worker's outcome or on the
// time-out, whichever comes first. There are three results: the database's own verdict, a recent
// proof standing in for it, or a failure code with an empty name.
void AcqSession::actingUser(const CString& project, const Then& then)
{
    // The work carries copies of the session's fields and does not reach back into the session
    // from the worker. It checks the identity as it stood when the request came.
    check(
        [database = m_server.Database(), user = m_user, ticket = m_ticket, nonce = Challenge().nonce,
         proof = m_userProof, project](ProjectConnections&) {
            Checked checked;
            checked.first = NodeUser::Acting(database, user, ticket, nonce, proof, project, checked.second);
            return checked;
        },
        [this, project, then](int rc, const CString& name) {
            // Ages are measured on the monotonic clock, so setting the machine's time neither
            // stretches nor shortens how long a proof stands.
            const auto now = std::chrono::steady_clock::now();
            if (rc == ACQ_OK)
                m_proved = Proof{m_ticket, project, name, now};
            // A verdict from the database is final, a refusal included. An earlier proof is
            // considered only when there was no answer in time or the database could not be
            // reached.
            if (rc != kUnanswered && rc != ACQ_DATABASE_UNREACHABLE)
                return then(rc, name);
            // The ticket must match exactly, the project without regard to case. The limit is
            // strict: a proof 9 minutes 59 seconds old stands, one of exactly 10 minutes does not.
            // Relying on it leaves `at` unchanged, so the ten minutes run from the last real
            // confirmation and are not renewed by use.
            if (m_proved && m_proved->ticket == m_ticket && m_proved->project.CompareNoCase(project) == 0 &&
                now - m_proved->at < kRecentProof)
                return then(ACQ_OK, m_proved->name);
            // kUnanswered is internal to the session and must not reach the client. It leaves as
            // ACQ_FAILED, for which refuseUser has a text.
            then(rc == kUnanswered ? ACQ_FAILED : rc, CString());
        });
}

// Returns `rc` unchanged, so a caller can pass the call straight to `reply`. Three codes gain a
// readable message in `results`; other codes go out with the number alone.
int AcqSession::refuseUser(int rc, const CString& project, QCborMap& results)
{
    if (rc == ACQ_NO_PROJECT)
        results.insert(Key("message"),
                       QStringLiteral("the project %1 cannot be opened").arg(project.toQString()));
    if (rc == ACQ_FAILED)
        results.insert(Key("message"), QStringLiteral("the laboratory database does not answer"));
    if (rc == ACQ_DATABASE_UNREACHABLE)
        results.insert(Key("message"), QStringLiteral("the laboratory database cannot be reached"));
    return rc;
}

// True means the request is taken, not that it is done: the answer usually follows once the user
// check has come back. dispatch stops at true, so every path below must call `reply` once, or the
// client is left waiting.
bool AcqSession::actingRequest(const QString& op, const QCborMap& args, const Reply& reply)
{
    // A name missing here falls through dispatch to systemChange and systemRequest. A name added
    // here also needs its own branch in act or perform, because the last branch of perform treats
    // whatever is left as StartInject.
    static const QStringList kActing = {QStringLiteral("AppendEntry"),
                                        QStringLiteral("ReplaceCurrentEntry"),
                                        QStringLiteral("MoveEntry"),
                                        QStringLiteral("RemoveEntry"),
                                        QStringLiteral("SetEntryField"),
                                        QStringLiteral("SetImmediate"),
                                        QStringLiteral("Pause"),
                                        QStringLiteral("Resume"),
                                        QStringLiteral("WaitForUserIsOver"),
                                        QStringLiteral("StopInjecting"),
                                        QStringLiteral("ChangeFlow"),
                                        QStringLiteral("StopFlow"),
                                        QStringLiteral("Inject"),
                                        QStringLiteral("StartInject")};
    // These are the acts with a path that stores a signature: the two entry requests through
    // queue, Inject through the system itself, the other three through signedAct. A signature sent
    // with another act, such as Pause, is refused rather than silently dropped.
    static const QStringList kSignable = {
        QStringLiteral("AppendEntry"),   QStringLiteral("ReplaceCurrentEntry"),
        QStringLiteral("SetEntryField"), QStringLiteral("SetImmediate"),
        QStringLiteral("StopInjecting"), QStringLiteral("Inject")};
    if (!kActing.contains(op))
        return false;
    // Every acting request checks its user again: an account disabled meanwhile acts no more.
    actingUser(m_project, [this, op, args, reply](int rc, const CString& user) {
        QCborMap results;
        if (rc != ACQ_OK)
            return reply(refuseUser(rc, m_project, results), results);
        // A signature comes from the user just proved, and only with an act that stores it.
        std::optional<SysObjSignOff::Signature> signature;
        if ((rc = SignedAct::Take(args, user, signature)) != ACQ_OK)
            return reply(rc, {});
        if (signature && !kSignable.contains(op))
            return reply(ACQ_BAD_ARGUMENT, {});
        // The system may have gone while the database answered.
        SimSystem* system = attachedSystem();
        if (!system)
            return reply(ACQ_NO_SYSTEM, {});
        act(*system, op, args, user, signature, reply);
    });
    return true;
}

// Expects `user` to be proved for the entry's project already, which act sees to. The signature's
// storing is handed to the system together with the entry, and the audit record and the answer
// wait for the system's callback.
void AcqSession::queue(SimSystem& system, const QString& op, SampleSetQueueEntry entry, const CString& user,
                       const std::optional<SysObjSignOff::Signature>& signature, const Reply& reply)
{
    // The set is acquired by the user the server verified, whatever the entry says.
    entry.user = user;
    // Copied because the callbacks below run later and need the name for the audit record without
    // touching `system`.
    const CString systemName = system.Config().name;
    // Without a signature the system gets an empty Work. The lambda captures by reference, so it
    // may be called only while this function runs, as it is when the arguments below are built.
    const auto signing = [&](const ActTarget& target) {
        return signature ? m_server.Signing(ActSignature{*signature, target, systemName}, entry.project)
                         : SignedActs::Work();
    };
    if (op == u"ReplaceCurrentEntry") {
        // The signature names the running set, when it is stored in the entry's project, else the method
        // the set follows from now.
        const ActTarget running = system.RunTarget();
        // Set ids belong to a project. With set 12 running in "Assay", an entry for "ASSAY" is
        // signed against set 12, while an entry for another project gets set id 0 and is tied to
        // its method alone.
        const bool sameProject = running.project.CompareNoCase(entry.project) == 0;
        return system.ReplaceCurrentEntry(
            entry, signing(ActTarget{entry.project, sameProject ? running.setId : 0, entry.methodId}),
            [this, entry, user, systemName, reply](int rc) {
                // Answered only while the system lives: its database answers are dropped once it is gone.
                if (rc == ACQ_OK)
                    m_server.Audit(AcqAudit::RunningSetChanged, user, entry.project, systemName,
                                   entry.sampleSetName);
                reply(rc, {});
            });
    }
    // A queued run makes its set when it starts: the signature names the method it follows.
    system.AppendEntry(entry, signing(ActTarget{entry.project, entry.continueSetId, entry.methodId}),
                       [this, entry, user, systemName, reply](int rc, quint32 id) {
                           QCborMap results;
                           if (rc == ACQ_OK) {
                               results.insert(Key("id"), qint64(id));
                               m_server.Audit(AcqAudit::SetQueued, user, entry.project, systemName,
                                              entry.sampleSetName);
                           }
                           // `results` is passed by reference, so the message refuseUser inserts
                           // while the arguments are evaluated is there when `reply` reads it.
                           reply(rc == ACQ_NO_PROJECT ? refuseUser(rc, entry.project, results) : rc, results);
                       });
}

// Expects `user` to be proved for the session's project. It finds out which project the act really
// touches, has the user checked for that one too where it differs, and then passes the act to
// queue, to the system's Inject or to signedAct.
void AcqSession::act(SimSystem& system, const QString& op, const QCborMap& args, const CString& user,
                     const std::optional<SysObjSignOff::Signature>& signature, const Reply& reply)
{
    if (op == u"AppendEntry" || op == u"ReplaceCurrentEntry") {
        SampleSetQueueEntry entry;
        AcqCodec::Decode(args.value(Key("entry")), entry);
        // Names differing only in case are the same project, which spares a second trip to the
        // database.
        if (entry.project.CompareNoCase(m_project) == 0)
            return queue(system, op, entry, user, signature, reply);
        // A set of another project needs the user to be allowed into that one too.
        return actingUser(entry.project, [this, op, entry, signature, reply](int rc, const CString& name) {
            QCborMap results;
            if (rc != ACQ_OK)
                return reply(refuseUser(rc, entry.project, results), results);
            // The `system` reference may be dead after the wait, so it is not captured and the
            // attached system is looked up afresh. The entry is queued under the name the second
            // check returned.
            if (SimSystem* again = attachedSystem())
                return queue(*again, op, entry, name, signature, reply);
            reply(ACQ_NO_SYSTEM, {});
        });
    }
    if (op == u"Inject") {
        SampleSetLine line;
        AcqCodec::Decode(args.value(Key("line")), line);
        // Inject takes the signature itself and so bypasses signedAct. The project is captured by
        // value, so the audit record goes to the project the injection was requested in.
        return system.Inject(
            line, quint32(args.value(Key("instMethId")).toInteger(0)), user, m_project, signature,
            [this, user, systemName = system.Config().name, line, project = m_project, reply](int rc) {
                if (rc == ACQ_OK)
                    m_server.Audit(AcqAudit::SingleInjection, user, project, systemName, line.sampleName);
                reply(rc, {});
            });
    }
    // What the act touches, taken before the act changes the run.
    const bool onEntry = op == u"SetEntryField" || op == u"RemoveEntry" || op == u"MoveEntry";
    // An example of the check that follows: from a session on project A, removing an entry of
    // project B needs the user proved for B as well, signed or not, while an unsigned Pause goes
    // ahead on the first proof. An empty target project asks for no second check.
    const ActTarget target =
        onEntry ? system.EntryTarget(quint32(args.value(Key("id")).toInteger(0))) : system.RunTarget();
    // A waiting set of another project, or a signature kept in another project, needs the user to be
    // allowed into that project too.
    if ((onEntry || signature) && !target.project.IsEmpty() && target.project.CompareNoCase(m_project) != 0)
        return actingUser(target.project,
                          [this, op, args, signature, target, reply](int rc, const CString& name) {
                              QCborMap results;
                              if (rc != ACQ_OK)
                                  return reply(refuseUser(rc, target.project, results), results);
                              if (SimSystem* again = attachedSystem())
                                  return signedAct(*again, op, args, name, signature, target, reply);
                              reply(ACQ_NO_SYSTEM, {});
                          });
    signedAct(system, op, args, user, signature, target, reply);
}

// The check comes before the storing so that an act already known to be refused leaves no
// signature behind. Unsigned acts skip both and get their refusal, if any, from perform.
void AcqSession::signedAct(SimSystem& system, const QString& op, const QCborMap& args, const CString& user,
                           const std::optional<SysObjSignOff::Signature>& signature, const ActTarget& target,
                           const Reply& reply)
{
    if (!signature)
        return perform(system, op, args, user, reply);
    // Only an act the system would carry out now is signed; it is carried out once the signature is stored.
    const QString field = args.value(Key("field")).toString();
    // Starts as a refusal: an act marked signable but given no check here is turned down before
    // its signature is stored.
    int rc = ACQ_BAD_ARGUMENT;
    if (op == u"SetEntryField")
        rc = system.CheckEntryField(quint32(args.value(Key("id")).toInteger(0)), field,
                                    args.value(Key("value")));
    else if (op == u"SetImmediate")
        rc = system.CheckImmediate(field);
    else if (op == u"StopInjecting")
        rc = system.CheckStop(int(args.value(Key("type")).toInteger(-1)));
    if (rc != ACQ_OK)
        return reply(rc, {});
    m_server.Worker().Run<int>(
        this, m_server.Signing(ActSignature{*signature, target, system.Config().name}, m_project),
        [this, op, args, user, reply](int stored) {
            if (stored != ACQ_OK)
                return reply(stored, {});
            // Storing took a trip to the worker, during which the system may have been removed or
            // gone off line, so it is looked up again.
            if (SimSystem* again = attachedSystem())
                return perform(*again, op, args, user, reply);
            reply(ACQ_NO_SYSTEM, {});
        });
}

// The branches call the system directly and leave its code in `rc`, which is answered once at the
// end. Audit records go to the session's project and are written by the worker, so the answer does
// not wait for them.
void AcqSession::perform(SimSystem& system, const QString& op, const QCborMap& args, const CString& user,
                         const Reply& reply)
{
    const CString systemName = system.Config().name;
    const auto audit = [&](int action, const CString& text2, const CString& text3 = CString()) {
        m_server.Audit(action, user, m_project, systemName, text2, text3);
    };
    const auto id = [&args] { return quint32(args.value(Key("id")).toInteger(0)); };
    int rc = ACQ_OK;
    // Filled in by the system as it removes or changes an entry, since a removed entry can no
    // longer be asked for its set's name.
    CString setName;
    if (op == u"MoveEntry") {
        rc = system.MoveEntry(id(), quint32(args.value(Key("target")).toInteger(0)));
    } else if (op == u"RemoveEntry") {
        if ((rc = system.RemoveEntry(id(), setName)) == ACQ_OK)
            audit(AcqAudit::EntryRemoved, setName);
    } else if (op == u"SetEntryField") {
        const QString field = args.value(Key("field")).toString();
        const QCborValue value = args.value(Key("value"));
        // The value is recorded as text: field "f" set to 3 gives "f = 3". Giving both texts to
        // one arg() call keeps a "%2" inside the field name from being replaced.
        if ((rc = system.SetEntryField(id(), field, value, setName)) == ACQ_OK)
            audit(AcqAudit::EntryChanged, setName,
                  CString(QStringLiteral("%1 = %2").arg(field, value.toVariant().toString())));
    } else if (op == u"SetImmediate") {
        // A change of the running set's mode writes no record of its own; its signature is one.
        rc = system.SetImmediate(args.value(Key("field")).toString(),
                                 int(args.value(Key("value")).toInteger()));
    } else if (op == u"Pause" || op == u"Resume") {
        // A request without minutes passes -1.0, which the system can tell from an explicit 0.
        rc = op == u"Pause" ? system.Pause(args.value(Key("minutes")).toDouble(-1.0)) : system.Resume();
        if (rc == ACQ_OK)
            audit(op == u"Pause" ? AcqAudit::RunPaused : AcqAudit::RunResumed, CString());
    } else if (op == u"WaitForUserIsOver") {
        rc = system.WaitForUserIsOver();
    } else if (op == u"StopInjecting") {
        const int type = int(args.value(Key("type")).toInteger(-1));
        std::vector<CString> cleared;
        // Both flags are read as integers, so a missing flag, or one sent as a CBOR boolean,
        // counts as 0.
        rc = system.StopInjecting(type, args.value(Key("stopFlow")).toInteger() != 0,
                                  args.value(Key("clearQueue")).toInteger() != 0, cleared);
        if (rc == ACQ_OK)
            audit(AcqAudit::RunStopped, CString(QString::number(type)));
        // Tested apart from `rc`, so sets that were cleared are recorded even when the stop itself
        // returned another code. The joined names are cut to the column's length; a list of 4100
        // characters loses its last 100.
        if (!cleared.empty()) {
            QStringList names;
            for (const CString& name : cleared)
                names << name.toQString();
            audit(AcqAudit::SetsCleared, CString(names.join(QStringLiteral(", ")).left(kAuditTextLength)));
        }
    } else if (op == u"ChangeFlow" || op == u"StopFlow") {
        OneFlow flow;
        AcqCodec::Decode(args.value(Key("flow")), flow);
        // StopFlow's outcome is not consulted: the comma expression makes it count as ACQ_OK, and
        // the decoded flow is not used for it.
        rc = op == u"ChangeFlow" ? system.ChangeFlow(flow) : (system.StopFlow(), ACQ_OK);
        if (rc == ACQ_OK)
            audit(AcqAudit::FlowChanged,
                  op == u"StopFlow" ? CString("stopped") : CString(QString::number(flow.flowRate)));
    } else {
        rc = system.StartInject();
    }
    reply(rc, {});
}
