// AcqSession: the changes of the bus and of a system's configuration.
#include "AcqAudit.h"
#include "AcqServer.h"
#include "AcqSession.h"
#include "NodeUser.h"
#include "SimSystem.h"

#include <QStringList>
#include <cmath>
#include <model/data/acquisition/AcqCodec.h>
#include <model/data/acquisition/AcqStatus.h>
#include <pwd.h>

namespace {

using AcqCodec::Key;

// The audit trail's user column holds this many characters.
constexpr qsizetype kAuditUserLength = 30;
// The right to make interactive system changes: to configure the bus and its systems.
constexpr int kConfigureSystemsPrivilege = 33;

// The server's own Unix account, as its changes are audited: not to be taken for a laboratory user.
CString unixAccount(uid_t uid)
{
    // An account missing from the user database gives null, so its number stands in for the name.
    // The record getpwuid returns is storage that later calls may overwrite, so the name is copied
    // into a QString at once.
    const passwd* account = ::getpwuid(uid);
    const QString name = account ? QString::fromLocal8Bit(account->pw_name) : QString::number(uid);
    // The cut takes from the front, so the seven characters of the suffix survive any length: a
    // 40-character account name keeps its last 23 characters, followed by the suffix.
    return CString((name + QStringLiteral(" (Unix)")).right(kAuditUserLength));
}

QString identifiers(const InstConfigs& instruments)
{
    QStringList names;
    for (const InstConfig& i : instruments)
        names << i.identifier.toQString();
    return names.join(QStringLiteral(", "));
}

} // namespace

// Finds out in whose name a change is made and passes it to `then`. A privileged peer needs no
// ticket, and `then` runs before this method returns; otherwise NodeUser::Entitled decides from
// user, ticket and proof. A kUnanswered result is turned into ACQ_FAILED, so callers need not know
// that code.
void AcqSession::configuringUser(const CString& user, const QString& ticket, const QByteArray& proof,
                                 const Then& then)
{
    if (m_server.IsPrivileged(Peer()))
        return then(ACQ_OK, unixAccount(Peer().uid));
    // The job holds copies of all it needs and does not touch the session. The nonce is the one of
    // the challenge at this moment, which the proof has to match.
    check(
        [database = m_server.Database(), user, ticket, nonce = Challenge().nonce,
         proof](ProjectConnections&) {
            Checked checked;
            checked.first = NodeUser::Entitled(database, user, ticket, nonce, proof,
                                               kConfigureSystemsPrivilege, checked.second);
            return checked;
        },
        [then](int rc, const CString& name) { then(rc == kUnanswered ? ACQ_FAILED : rc, name); });
}

// The result tells whether the operation belongs here, not whether it succeeded. On false, `reply`
// has not been called and the caller may try other handlers; on true, the answer is given through
// `reply`.
bool AcqSession::busChange(const QString& op, const QCborMap& args, const Reply& reply)
{
    // Keep this list in step with changeBus: its last branch tests no name, so an operation added
    // only here would be carried out as SetInstrumentValue.
    static const QStringList kChanges = {QStringLiteral("AddInstrument"), QStringLiteral("RemoveInstrument"),
                                         QStringLiteral("SaveSystem"), QStringLiteral("BringSystemOnLine"),
                                         QStringLiteral("SetInstrumentValue")};
    if (!kChanges.contains(op))
        return false;
    if (op == u"BringSystemOnLine") {
        // Every client that connects brings its system on line: for one that is, nothing changes.
        const SimSystem* system = m_server.Bus().System(args.value(Key("system")).toString());
        if (!system) {
            reply(ACQ_NO_SYSTEM, {});
            return true;
        }
        // A missing "start" counts as true. With "start" false the answer is ACQ_OK even for a
        // system that is off line, and it stays so. Neither case changes anything, so no user is
        // asked for and nothing is audited.
        if (!args.value(Key("start")).toBool(true) || system->IsOnline()) {
            reply(ACQ_OK, {});
            return true;
        }
    }
    // The credentials come from the request itself, unlike those of systemChange, which are the
    // session's.
    configuringUser(CString(args.value(Key("user")).toString()), args.value(Key("ticket")).toString(),
                    args.value(Key("userProof")).toByteArray(),
                    [this, op, args, reply](int rc, const CString& who) {
                        if (rc != ACQ_OK)
                            return reply(rc, {});
                        changeBus(op, args, who, reply);
                    });
    return true;
}

// Expects `who` to come from a successful configuringUser, since nothing here checks the right
// again.
void AcqSession::changeBus(const QString& op, const QCborMap& args, const CString& who, const Reply& reply)
{
    InstrumentBus& bus = m_server.Bus();
    // The bus change is an argument of this call, so it has already run when the body starts. Only
    // a change that succeeded is audited, and the record is made before the client gets its
    // answer; a failed one just returns its code.
    const auto audited = [&](int rc, int action, const QString& text1, const QString& text2 = QString()) {
        if (rc == ACQ_OK)
            m_server.Audit(action, who, CString(), CString(text1), CString(text2));
        reply(rc, {});
    };
    if (op == u"AddInstrument") {
        InstConfig config;
        AcqCodec::Decode(args.value(Key("instrument")), config);
        return audited(bus.AddInstrument(config), AcqAudit::InstrumentAdded, config.identifier.toQString(),
                       QStringLiteral("type %1 at address %2").arg(config.type).arg(config.address));
    }
    if (op == u"RemoveInstrument") {
        const CString identifier(args.value(Key("identifier")).toString());
        return audited(bus.RemoveInstrument(identifier), AcqAudit::InstrumentRemoved, identifier.toQString());
    }
    if (op == u"SaveSystem") {
        ChromSysConfig config;
        AcqCodec::Decode(args.value(Key("config")), config);
        return audited(bus.SaveSystem(config), AcqAudit::SystemSaved, config.name.toQString(),
                       identifiers(config.instruments));
    }
    if (op == u"BringSystemOnLine") {
        const QString systemName = args.value(Key("system")).toString();
        return audited(bus.BringOnLine(systemName), AcqAudit::SystemOnLine, systemName);
    }
    // SetInstrumentValue is what remains. A missing address becomes -1 and a missing value NaN, so
    // that neither reaches the bus as 0, which could be meant.
    const int address = int(args.value(Key("address")).toInteger(-1));
    const QString name = args.value(Key("name")).toString();
    const double value = args.value(Key("value")).toDouble(std::nan(""));
    audited(bus.SetPanelValue(address, name, value), AcqAudit::InstrumentValueSet,
            QStringLiteral("address %1").arg(address), QStringLiteral("%1 = %2").arg(name).arg(value));
}

// Returns true or false as busChange does, but works on the system this session is attached to,
// with the user, ticket and proof the session holds.
bool AcqSession::systemChange(const QString& op, const QCborMap& args, const Reply& reply)
{
    if (op != u"SetDefaults" && op != u"SetupInstruments")
        return false;
    configuringUser(m_user, m_ticket, m_userProof, [this, op, args, reply](int rc, const CString& who) {
        if (rc != ACQ_OK)
            return reply(rc, {});
        // Looked up only once the user is accepted, so no system pointer is held while the check
        // runs.
        SimSystem* system = attachedSystem();
        if (!system)
            return reply(ACQ_NO_SYSTEM, {});
        const CString systemName = system->Config().name;
        if (op == u"SetDefaults") {
            ChromSysDefault defaults;
            AcqCodec::Decode(args.value(Key("defaults")), defaults);
            system->SetDefaults(defaults);
            m_server.Audit(AcqAudit::DefaultsSet, who, CString(), systemName,
                           CString(QStringLiteral("run mode %1, printer %2")
                                       .arg(defaults.runMode)
                                       .arg(defaults.printer.toQString())));
            return reply(ACQ_OK, {});
        }
        // Only SetupInstruments gets this far, as the test at the top let two operations in.
        // Unlike SetDefaults, it can fail, and then it leaves no audit record.
        InstSetups setups;
        AcqCodec::Decode(args.value(Key("setups")), setups);
        rc = system->SetupInstruments(setups);
        if (rc == ACQ_OK)
            m_server.Audit(AcqAudit::InstrumentsSetUp, who, CString(), systemName,
                           CString(QStringLiteral("%1 setups").arg(setups.size())));
        reply(rc, {});
    });
    return true;
}
