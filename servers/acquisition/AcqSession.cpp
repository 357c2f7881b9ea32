#include "AcqSession.h"

#include "AcqServer.h"
#include "DatabaseWorker.h"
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
// The longest request a proved client sends (a queue entry or a system's configuration is far smaller).
constexpr quint32 kMaxRequest = 1024 * 1024;
// How long a request waits for the database before it is answered without it.
constexpr int kDatabaseAnswerMs = 10000;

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
    // On the manual clock the database work the request caused is done before the answer goes out, and
    // what earlier work found is in before the request is looked at.
    m_server.Settle();
    dispatch(op, args, [this, id, fault](int rc, QCborMap results) {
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
    });
    m_server.Settle();
}

void AcqSession::dispatch(const QString& op, const QCborMap& args, const Reply& reply)
{
    QCborMap results;
    bool handled = true;
    const int rc = nodeRequest(op, args, results, handled);
    if (handled)
        return reply(rc, results);
    if (busChange(op, args, reply))
        return;
    SimSystem* system = attachedSystem();
    if (!system)
        return reply(ACQ_NO_SYSTEM, {});
    if (actingRequest(op, args, reply) || systemChange(op, args, reply))
        return;
    const int answered = systemRequest(*system, op, args, results);
    reply(answered, results);
}

SimSystem* AcqSession::attachedSystem() const
{
    return m_system.isEmpty() ? nullptr : m_server.Bus().OnlineSystem(m_system);
}

void AcqSession::check(std::function<Checked(ProjectConnections&)> work, const Then& then)
{
    // Whichever comes first, the outcome or the time-out, answers; the other finds it settled.
    const auto settled = std::make_shared<bool>(false);
    m_server.Worker().Run<Checked>(this, std::move(work), [settled, then](const Checked& checked) {
        if (!std::exchange(*settled, true))
            then(checked.first, checked.second);
    });
    QTimer::singleShot(kDatabaseAnswerMs, this, [settled, then] {
        if (!std::exchange(*settled, true))
            then(kUnanswered, CString());
    });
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
    if (op == u"GetAuditHead") {
        // Empty while the server kept none; the copy is signed, so a reader takes it only from this node.
        results.insert(Key("head"), m_server.KeptAuditHead().Encoded());
        m_server.KeptAuditHead().Follow(&m_server);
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
