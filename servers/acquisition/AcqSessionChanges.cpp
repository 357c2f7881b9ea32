// AcqSession: the changes of the bus and of a system's configuration.
#include "AcqAudit.h"
#include "AcqServer.h"
#include "AcqSession.h"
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

// The server's own Unix account, as its changes are audited: not to be taken for a laboratory user.
CString unixAccount(uid_t uid)
{
    const passwd* account = ::getpwuid(uid);
    const QString name = account ? QString::fromLocal8Bit(account->pw_name) : QString::number(uid);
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

int AcqSession::configuringUser(const CString& user, const QString& ticket, const QByteArray& proof,
                                CString& who) const
{
    if (m_server.IsPrivileged(Peer())) {
        who = unixAccount(Peer().uid);
        return ACQ_OK;
    }
    return m_server.EntitledUser(user, ticket, Challenge().nonce, proof, who);
}

int AcqSession::busChange(const QString& op, const QCborMap& args, bool& handled)
{
    static const QStringList kChanges = {QStringLiteral("AddInstrument"), QStringLiteral("RemoveInstrument"),
                                         QStringLiteral("SaveSystem"), QStringLiteral("BringSystemOnLine"),
                                         QStringLiteral("SetInstrumentValue")};
    handled = kChanges.contains(op);
    if (!handled)
        return ACQ_OK;
    InstrumentBus& bus = m_server.Bus();
    const QString systemName = args.value(Key("system")).toString();
    if (op == u"BringSystemOnLine") {
        // Every client that connects brings its system on line: for one that is, nothing changes.
        const SimSystem* system = bus.System(systemName);
        if (!system)
            return ACQ_NO_SYSTEM;
        if (!args.value(Key("start")).toBool(true) || system->IsOnline())
            return ACQ_OK;
    }
    CString who;
    if (const int rc =
            configuringUser(CString(args.value(Key("user")).toString()), args.value(Key("ticket")).toString(),
                            args.value(Key("userProof")).toByteArray(), who);
        rc != ACQ_OK)
        return rc;
    const auto audited = [&](int rc, int action, const QString& text1, const QString& text2 = QString()) {
        if (rc == ACQ_OK)
            m_server.Audit(action, who, CString(), CString(text1), CString(text2));
        return rc;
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
    if (op == u"BringSystemOnLine")
        return audited(bus.BringOnLine(systemName), AcqAudit::SystemOnLine, systemName);
    const int address = int(args.value(Key("address")).toInteger(-1));
    const QString name = args.value(Key("name")).toString();
    const double value = args.value(Key("value")).toDouble(std::nan(""));
    return audited(bus.SetPanelValue(address, name, value), AcqAudit::InstrumentValueSet,
                   QStringLiteral("address %1").arg(address), QStringLiteral("%1 = %2").arg(name).arg(value));
}

int AcqSession::systemChange(SimSystem& system, const QString& op, const QCborMap& args, bool& handled)
{
    handled = op == u"SetDefaults" || op == u"SetupInstruments";
    if (!handled)
        return ACQ_OK;
    CString who;
    if (const int rc = configuringUser(m_user, m_ticket, m_userProof, who); rc != ACQ_OK)
        return rc;
    const QString systemName = system.Config().name.toQString();
    if (op == u"SetDefaults") {
        ChromSysDefault defaults;
        AcqCodec::Decode(args.value(Key("defaults")), defaults);
        system.SetDefaults(defaults);
        m_server.Audit(AcqAudit::DefaultsSet, who, CString(), CString(systemName),
                       CString(QStringLiteral("run mode %1, printer %2")
                                   .arg(defaults.runMode)
                                   .arg(defaults.printer.toQString())));
        return ACQ_OK;
    }
    InstSetups setups;
    AcqCodec::Decode(args.value(Key("setups")), setups);
    const int rc = system.SetupInstruments(setups);
    if (rc == ACQ_OK)
        m_server.Audit(AcqAudit::InstrumentsSetUp, who, CString(), CString(systemName),
                       CString(QStringLiteral("%1 setups").arg(setups.size())));
    return rc;
}
