#include "AcqSession.h"

#include "AcqAudit.h"
#include "AcqServer.h"
#include "SimSystem.h"

#include <QCoreApplication>
#include <QTimer>
#include <cmath>
#include <framework/core/FrameworkClock.h>
#include <instruments/InstrumentCatalogue.h>
#include <model/data/acquisition/AcqCodec.h>
#include <model/data/acquisition/AcqStatus.h>

namespace {

using AcqCodec::Key;

// The longest step one AdvanceClock may take (a week), so a wrong value cannot spin the server for ever.
constexpr qint64 kMaxAdvanceMs = 7LL * 24 * 3600 * 1000;
// The audit trail's text columns hold this many characters.
constexpr qsizetype kAuditTextLength = 4000;
// The longest request a proved client sends (a queue entry or a system's configuration is far smaller).
constexpr quint32 kMaxRequest = 1024 * 1024;

} // namespace

AcqSession::AcqSession(AcqServer& server, std::unique_ptr<QIODevice> socket, AcqPeer peer)
    : NodeSession(server, std::move(socket), std::move(peer), kMaxRequest), m_server(server)
{
}

AcqSession::~AcqSession()
{
    detach();
}

void AcqSession::Closing()
{
    detach();
}

void AcqSession::detach()
{
    // The run goes on: a client that goes away only leaves the system's user list.
    if (!m_system.isEmpty())
        if (SimSystem* system = m_server.Bus().System(m_system))
            system->RemoveUser(m_user);
    m_system.clear();
}

void AcqSession::Proved(const QCborMap& hello)
{
    m_account = CString(hello.value(Key("account")).toString());
    m_user = CString(hello.value(Key("user")).toString());
}

void AcqSession::Request(quint32 id, const QString& op, const QCborMap& args)
{
    std::optional<AcqServer::Fault> fault;
    if (op != u"InjectFault")
        fault = m_server.TakeFault(op);
    if (fault && fault->kind == 1) { // drop the connection without an answer
        Close();
        return;
    }
    QCborMap results;
    int rc = dispatch(op, args, results);
    m_server.SaveState();
    if (fault && fault->kind == 2)
        rc = fault->code;
    if (fault && fault->kind == 4) // a node still initialising its bus
        results.insert(Key("ready"), false);
    if (fault && fault->kind == 3) {
        QTimer::singleShot(fault->delayMs, this, [this, id, rc, results] { Answer(id, rc, results); });
        return;
    }
    Answer(id, rc, results);
}

int AcqSession::actingUser(const CString& project, CString& name) const
{
    return m_server.ActingUser(m_user, m_ticket, Challenge().nonce, m_userProof, project, name);
}

int AcqSession::dispatch(const QString& op, const QCborMap& args, QCborMap& results)
{
    bool handled = true;
    const int rc = nodeRequest(op, args, results, handled);
    if (handled)
        return rc;
    const int changed = busChange(op, args, handled);
    if (handled)
        return changed;
    if (m_system.isEmpty())
        return ACQ_NO_SYSTEM;
    SimSystem* system = m_server.Bus().OnlineSystem(m_system);
    if (!system)
        return ACQ_NO_SYSTEM;
    const int acted = actingRequest(*system, op, args, results, handled);
    if (handled)
        return acted;
    const int configured = systemChange(*system, op, args, handled);
    if (handled)
        return configured;
    return systemRequest(*system, op, args, results);
}

int AcqSession::nodeRequest(const QString& op, const QCborMap& args, QCborMap& results, bool& handled)
{
    InstrumentBus& bus = m_server.Bus();
    // Ending the server and removing systems are for its own user or an administrator; bending time and
    // faults, only for them on a server started for tests.
    const bool privileged = m_server.IsPrivileged(Peer());
    if ((op == u"Shutdown" || op == u"RemoveSystem" || op == u"SetPortConfigs") && !privileged)
        return ACQ_ACCESS_DENIED;
    if ((op == u"AdvanceClock" || op == u"InjectFault" || op == u"SetBusStatus") &&
        !(privileged && m_server.IsTesting()))
        return ACQ_ACCESS_DENIED;
    const QString systemName = args.value(Key("system")).toString();
    if (op == u"Attach") {
        SimSystem* system = bus.OnlineSystem(systemName);
        if (!system)
            return ACQ_NO_SYSTEM;
        detach();
        m_system = systemName;
        m_user = CString(args.value(Key("user")).toString());
        m_project = CString(args.value(Key("project")).toString());
        m_ticket = args.value(Key("ticket")).toString();
        m_userProof = args.value(Key("userProof")).toByteArray();
        m_hasPlots = false;
        system->AddUser(m_user);
        return ACQ_OK;
    }
    if (op == u"IsNodeInitialized") {
        results.insert(Key("ready"), true);
        return ACQ_OK;
    }
    if (op == u"GetConfig") {
        results.insert(Key("node"), AcqCodec::Encode(bus.Config()));
        return ACQ_OK;
    }
    if (op == u"GetPortConfigs") {
        results.insert(Key("ports"), AcqCodec::Encode(bus.Ports()));
        return ACQ_OK;
    }
    if (op == u"SetPortConfigs") {
        PortLists ports;
        AcqCodec::Decode(args.value(Key("ports")), ports);
        return bus.SetPorts(ports);
    }
    if (op == u"SetBusStatus") {
        bus.SetBusStatus(int(args.value(Key("status")).toInteger()));
        return ACQ_OK;
    }
    if (op == u"GetSystemConfiguration") {
        SimSystem* system = bus.System(systemName);
        if (!system)
            return ACQ_NO_SYSTEM;
        results.insert(Key("config"), AcqCodec::Encode(system->Config()));
        return ACQ_OK;
    }
    if (op == u"RemoveSystem")
        return bus.RemoveSystem(systemName);
    if (op == u"GetInstance") {
        const BusInstrument* instrument = bus.FindByName(CString(args.value(Key("name")).toString()));
        if (!instrument)
            return ACQ_NO_SYSTEM;
        results.insert(Key("address"), instrument->config.address);
        return ACQ_OK;
    }
    if (op == u"Shutdown") {
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::quit(); });
        return ACQ_OK;
    }
    if (op == u"AdvanceClock") {
        const qint64 ms = args.value(Key("ms")).toInteger(-1);
        if (!m_server.IsManualClock() || ms < 0 || ms > kMaxAdvanceMs)
            return ACQ_BAD_ARGUMENT;
        // Every tick that falls due is delivered in turn before the answer goes out.
        FrameworkClock::instance().advance(std::uint64_t(ms));
        return ACQ_OK;
    }
    if (op == u"InjectFault") {
        AcqServer::Fault fault;
        fault.kind = int(args.value(Key("fault")).toInteger());
        fault.op = args.value(Key("op")).toString();
        fault.code = int(args.value(Key("code")).toInteger());
        fault.delayMs = int(args.value(Key("delayMs")).toInteger());
        fault.remaining = int(args.value(Key("count")).toInteger(1));
        if (fault.kind < 1 || fault.kind > 4 || fault.delayMs < 0 || fault.delayMs > 600000 ||
            fault.remaining < 1)
            return ACQ_BAD_ARGUMENT;
        m_server.AddFault(fault);
        return ACQ_OK;
    }
    handled = false;
    return ACQ_OK;
}

int AcqSession::actingRequest(SimSystem& system, const QString& op, const QCborMap& args, QCborMap& results,
                              bool& handled)
{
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
    handled = kActing.contains(op);
    if (!handled)
        return ACQ_OK;
    // Every acting request checks its user again: an account disabled meanwhile acts no more.
    CString user;
    if (const int rc = actingUser(m_project, user); rc != ACQ_OK)
        return refuseUser(rc, m_project, results);
    const CString systemName = system.Config().name;
    const auto audit = [&](int action, const CString& project, const CString& text2) {
        m_server.Audit(action, user, project, systemName, text2);
    };
    const auto id = [&args] { return quint32(args.value(Key("id")).toInteger(0)); };
    if (op == u"AppendEntry" || op == u"ReplaceCurrentEntry") {
        SampleSetQueueEntry entry;
        AcqCodec::Decode(args.value(Key("entry")), entry);
        if (entry.project.CompareNoCase(m_project) != 0)
            if (const int rc = actingUser(entry.project, user); rc != ACQ_OK)
                return refuseUser(rc, entry.project, results);
        // The set is acquired by the user the server verified, whatever the entry says.
        entry.user = user;
        if (op == u"ReplaceCurrentEntry") {
            const int rc = system.ReplaceCurrentEntry(entry);
            if (rc == ACQ_OK)
                audit(AcqAudit::RunningSetChanged, entry.project, entry.sampleSetName);
            return rc;
        }
        quint32 entryId = 0;
        const int rc = system.AppendEntry(entry, entryId);
        if (rc == ACQ_OK) {
            results.insert(Key("id"), qint64(entryId));
            audit(AcqAudit::SetQueued, entry.project, entry.sampleSetName);
        }
        return rc == ACQ_NO_PROJECT ? refuseUser(rc, entry.project, results) : rc;
    }
    if (op == u"MoveEntry")
        return system.MoveEntry(id(), quint32(args.value(Key("target")).toInteger(0)));
    CString setName;
    if (op == u"RemoveEntry") {
        const int rc = system.RemoveEntry(id(), setName);
        if (rc == ACQ_OK)
            audit(AcqAudit::EntryRemoved, m_project, setName);
        return rc;
    }
    if (op == u"SetEntryField") {
        const QString field = args.value(Key("field")).toString();
        const QCborValue value = args.value(Key("value"));
        const int rc = system.SetEntryField(id(), field, value, setName);
        if (rc == ACQ_OK)
            m_server.Audit(AcqAudit::EntryChanged, user, m_project, systemName, setName,
                           CString(QStringLiteral("%1 = %2").arg(field, value.toVariant().toString())));
        return rc;
    }
    if (op == u"SetImmediate")
        return system.SetImmediate(args.value(Key("field")).toString(),
                                   int(args.value(Key("value")).toInteger()));
    if (op == u"Pause" || op == u"Resume") {
        const int rc =
            op == u"Pause" ? system.Pause(args.value(Key("minutes")).toDouble(-1.0)) : system.Resume();
        if (rc == ACQ_OK)
            audit(op == u"Pause" ? AcqAudit::RunPaused : AcqAudit::RunResumed, m_project, CString());
        return rc;
    }
    if (op == u"WaitForUserIsOver")
        return system.WaitForUserIsOver();
    if (op == u"StopInjecting") {
        const int type = int(args.value(Key("type")).toInteger(-1));
        std::vector<CString> cleared;
        const int rc = system.StopInjecting(type, args.value(Key("stopFlow")).toInteger() != 0,
                                            args.value(Key("clearQueue")).toInteger() != 0, cleared);
        if (rc == ACQ_OK)
            audit(AcqAudit::RunStopped, m_project, CString(QString::number(type)));
        if (!cleared.empty()) {
            QStringList names;
            for (const CString& name : cleared)
                names << name.toQString();
            audit(AcqAudit::SetsCleared, m_project,
                  CString(names.join(QStringLiteral(", ")).left(kAuditTextLength)));
        }
        return rc;
    }
    if (op == u"ChangeFlow" || op == u"StopFlow") {
        OneFlow flow;
        AcqCodec::Decode(args.value(Key("flow")), flow);
        const int rc = op == u"ChangeFlow" ? system.ChangeFlow(flow) : (system.StopFlow(), ACQ_OK);
        if (rc == ACQ_OK)
            audit(AcqAudit::FlowChanged, m_project,
                  op == u"StopFlow" ? CString("stopped") : CString(QString::number(flow.flowRate)));
        return rc;
    }
    if (op == u"Inject") {
        SampleSetLine line;
        AcqCodec::Decode(args.value(Key("line")), line);
        const int rc =
            system.Inject(line, quint32(args.value(Key("instMethId")).toInteger(0)), user, m_project);
        if (rc == ACQ_OK)
            audit(AcqAudit::SingleInjection, m_project, line.sampleName);
        return rc;
    }
    return system.StartInject();
}

int AcqSession::refuseUser(int rc, const CString& project, QCborMap& results)
{
    if (rc == ACQ_NO_PROJECT)
        results.insert(Key("message"),
                       QStringLiteral("the project %1 cannot be opened").arg(project.toQString()));
    return rc;
}

int AcqSession::systemRequest(SimSystem& system, const QString& op, const QCborMap& args, QCborMap& results)
{
    if (op == u"GetStatus") {
        results.insert(Key("status"), AcqCodec::Encode(system.Status()));
        return ACQ_OK;
    }
    if (op == u"GetCurrentChromIds") {
        results.insert(Key("ids"), AcqCodec::EncodeIds(system.CurrentChromIds()));
        return ACQ_OK;
    }
    if (op == u"GetCurrentUsers") {
        results.insert(Key("users"), AcqCodec::EncodeTexts(system.Users()));
        return ACQ_OK;
    }
    if (op == u"ReadQueue") {
        SampleSetQueueEntries queue;
        std::optional<SampleSetQueueEntry> current;
        system.Step();
        system.ReadQueue(queue, current);
        results.insert(Key("queue"), AcqCodec::Encode(queue));
        if (current)
            results.insert(Key("current"), AcqCodec::Encode(*current));
        return ACQ_OK;
    }
    if (op == u"GetCurrentSampleSetMethod") {
        quint32 methodId = 0;
        const int rc = system.CurrentMethodId(methodId);
        if (rc == ACQ_OK)
            results.insert(Key("methodId"), qint64(methodId));
        return rc;
    }
    if (op == u"GetFlow") {
        results.insert(Key("flow"), AcqCodec::Encode(system.GetFlow()));
        return ACQ_OK;
    }
    if (op == u"MonitorBaseline") {
        InstSetups setups;
        AcqCodec::Decode(args.value(Key("setups")), setups);
        return system.MonitorBaseline(setups);
    }
    if (op == u"GetCurrentChannels") {
        system.Step();
        results.insert(Key("channels"), AcqCodec::Encode(system.CurrentChannels()));
        return ACQ_OK;
    }
    if (op == u"SetPlots") {
        PlotSettings settings;
        AcqCodec::Decode(args.value(Key("settings")), settings);
        if (settings.identifier != system.CurrentChannels().identifier)
            return ACQ_PLOT_CHANNELS_CHANGED;
        m_plots = settings;
        m_hasPlots = true;
        return ACQ_OK;
    }
    if (op == u"GetPlotData") {
        if (!m_hasPlots)
            return ACQ_PLOT_NO_DATA;
        QByteArray data;
        const int rc = system.PlotData(m_plots, data);
        if (rc == ACQ_PLOT_DATA)
            results.insert(Key("data"), data);
        return rc;
    }
    return ACQ_BAD_MESSAGE;
}
