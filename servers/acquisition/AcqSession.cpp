#include "AcqSession.h"

#include "AcqServer.h"
#include "SimSystem.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>
#include <framework/core/FrameworkClock.h>
#include <instruments/InstrumentCatalogue.h>
#include <model/data/acquisition/AcqCodec.h>
#include <model/data/acquisition/AcqStatus.h>

namespace {

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// The longest step one AdvanceClock may take (a week), so a wrong value cannot spin the server for ever.
constexpr qint64 kMaxAdvanceMs = 7LL * 24 * 3600 * 1000;

// A proof is an argon2id hash string; its cost parameters are the sender's. Checking one that asks for
// gigabytes of memory would let any peer on the network exhaust the server, so costs beyond what a client
// of ours ever uses are refused unchecked.
bool isReasonableProof(const QString& proof)
{
    if (proof.isEmpty() || proof.size() > 512 || !proof.startsWith(u"$argon2id$v=19$m="))
        return false;
    const QStringList fields = proof.split(u'$');
    if (fields.size() != 6)
        return false;
    qint64 memoryKiB = -1, passes = -1, lanes = -1;
    for (const QString& part : fields[3].split(u',')) {
        const qsizetype eq = part.indexOf(u'=');
        const qint64 value = part.mid(eq + 1).toLongLong();
        if (part.startsWith(u"m="))
            memoryKiB = value;
        else if (part.startsWith(u"t="))
            passes = value;
        else if (part.startsWith(u"p="))
            lanes = value;
    }
    return memoryKiB > 0 && memoryKiB <= 256 * 1024 && passes > 0 && passes <= 16 && lanes == 1;
}

} // namespace

AcqSession::AcqSession(AcqServer& server, QTcpSocket* socket)
    : QObject(&server), m_server(server), m_socket(socket)
{
    m_socket->setParent(this);
    m_server.AddSession(this);
    connect(m_socket, &QTcpSocket::readyRead, this, [this] { onReadyRead(); });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] { close(); });
}

AcqSession::~AcqSession()
{
    detach();
    m_server.RemoveSession(this);
}

void AcqSession::detach()
{
    // The run goes on: a client that goes away only leaves the system's user list.
    if (!m_system.isEmpty())
        if (SimSystem* system = m_server.Bus().System(m_system))
            system->RemoveUser(m_user);
    m_system.clear();
}

void AcqSession::close()
{
    if (m_closing)
        return;
    m_closing = true;
    detach();
    m_socket->abort();
    deleteLater();
}

void AcqSession::hangUp()
{
    if (m_closing)
        return;
    m_closing = true; // no more requests are read or answered
    detach();
    m_socket->disconnectFromHost();
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        deleteLater();
    else {
        connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        // A peer that reads nothing more must not keep the session for ever.
        QTimer::singleShot(10000, this, [this] {
            m_socket->abort();
            deleteLater();
        });
    }
}

void AcqSession::send(const QCborMap& answer)
{
    if (!m_closing)
        m_socket->write(AcqFrame::Encode(answer));
}

void AcqSession::onReadyRead()
{
    m_reader.Append(m_socket->readAll());
    for (;;) {
        if (m_closing)
            return;
        QCborMap request;
        switch (m_reader.Next(request)) {
        case AcqFrame::Reader::NeedMore:
            return;
        case AcqFrame::Reader::TooLarge:
            // Nothing after an oversized length can be trusted: say why, then hang up.
            send(AcqFrame::Answer(0, ACQ_TOO_LARGE));
            hangUp();
            return;
        case AcqFrame::Reader::Malformed:
            send(AcqFrame::Answer(0, ACQ_BAD_MESSAGE));
            break;
        case AcqFrame::Reader::Message:
            handle(request);
            break;
        }
    }
}

void AcqSession::handle(const QCborMap& request)
{
    const QCborValue idValue = request.value(key("id"));
    const QCborValue opValue = request.value(key("op"));
    const QCborValue argsValue = request.value(key("a"));
    const quint32 id = idValue.isInteger() ? quint32(idValue.toInteger()) : 0;
    if (!idValue.isInteger() || !opValue.isString() || !(argsValue.isMap() || argsValue.isUndefined())) {
        send(AcqFrame::Answer(id, ACQ_BAD_MESSAGE));
        return;
    }
    if (request.value(key("v")).toInteger(-1) != AcqFrame::kVersion) {
        send(AcqFrame::Answer(id, ACQ_VERSION));
        return;
    }
    const QString op = opValue.toString();
    std::optional<AcqServer::Fault> fault;
    if (m_authenticated && op != u"InjectFault" && op != u"Hello")
        fault = m_server.TakeFault(op);
    if (fault && fault->kind == 1) { // drop the connection without an answer
        close();
        return;
    }
    QCborMap results;
    int rc = dispatch(op, argsValue.toMap(), results);
    m_server.SaveState();
    if (fault && fault->kind == 2)
        rc = fault->code;
    const QCborMap answer = AcqFrame::Answer(id, rc, results);
    if (fault && fault->kind == 3) {
        QTimer::singleShot(fault->delayMs, this, [this, answer] { send(answer); });
        return;
    }
    send(answer);
}

int AcqSession::dispatch(const QString& op, const QCborMap& args, QCborMap& results)
{
    if (op == u"Hello") {
        // The client shows a salted hash of the credential, never the credential itself.
        const QString proof = args.value(key("proof")).toString();
        if (!isReasonableProof(proof) || !m_server.Credential().Verify(proof)) {
            m_authenticated = false;
            return ACQ_ACCESS_DENIED;
        }
        m_authenticated = true;
        m_account = CString(args.value(key("account")).toString());
        m_user = CString(args.value(key("user")).toString());
        return ACQ_OK;
    }
    if (!m_authenticated)
        return ACQ_ACCESS_DENIED;
    bool handled = true;
    const int rc = nodeRequest(op, args, results, handled);
    if (handled)
        return rc;
    if (m_system.isEmpty())
        return ACQ_NO_SYSTEM;
    SimSystem* system = m_server.Bus().OnlineSystem(m_system);
    if (!system)
        return ACQ_NO_SYSTEM;
    return systemRequest(*system, op, args, results);
}

int AcqSession::nodeRequest(const QString& op, const QCborMap& args, QCborMap& results, bool& handled)
{
    InstrumentBus& bus = m_server.Bus();
    const QString systemName = args.value(key("system")).toString();
    if (op == u"Attach") {
        SimSystem* system = bus.OnlineSystem(systemName);
        if (!system)
            return ACQ_NO_SYSTEM;
        detach();
        m_system = systemName;
        m_user = CString(args.value(key("user")).toString());
        m_project = CString(args.value(key("project")).toString());
        m_hasPlots = false;
        system->AddUser(m_user);
        return ACQ_OK;
    }
    if (op == u"IsNodeInitialized") {
        results.insert(key("ready"), true);
        return ACQ_OK;
    }
    if (op == u"GetConfig") {
        results.insert(key("node"), AcqCodec::Encode(bus.Config()));
        return ACQ_OK;
    }
    if (op == u"GetSystemConfiguration") {
        SimSystem* system = bus.System(systemName);
        if (!system)
            return ACQ_NO_SYSTEM;
        results.insert(key("config"), AcqCodec::Encode(system->Config()));
        return ACQ_OK;
    }
    if (op == u"AddInstrument") {
        InstConfig config;
        AcqCodec::Decode(args.value(key("instrument")), config);
        return bus.AddInstrument(config);
    }
    if (op == u"RemoveInstrument")
        return bus.RemoveInstrument(CString(args.value(key("identifier")).toString()));
    if (op == u"SaveSystem") {
        ChromSysConfig config;
        AcqCodec::Decode(args.value(key("config")), config);
        return bus.SaveSystem(config);
    }
    if (op == u"RemoveSystem")
        return bus.RemoveSystem(systemName);
    if (op == u"BringSystemOnLine")
        return args.value(key("start")).toBool(true) ? bus.BringOnLine(systemName)
                                                     : (bus.System(systemName) ? ACQ_OK : ACQ_NO_SYSTEM);
    if (op == u"GetInstance") {
        const BusInstrument* instrument = bus.FindByName(CString(args.value(key("name")).toString()));
        if (!instrument)
            return ACQ_NO_SYSTEM;
        results.insert(key("address"), instrument->config.address);
        return ACQ_OK;
    }
    if (op == u"Shutdown") {
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::quit(); });
        return ACQ_OK;
    }
    if (op == u"AdvanceClock") {
        const qint64 ms = args.value(key("ms")).toInteger(-1);
        if (!m_server.IsManualClock() || ms < 0 || ms > kMaxAdvanceMs)
            return ACQ_BAD_ARGUMENT;
        // Every tick that falls due is delivered in turn before the answer goes out.
        FrameworkClock::instance().advance(std::uint64_t(ms));
        return ACQ_OK;
    }
    if (op == u"InjectFault") {
        AcqServer::Fault fault;
        fault.kind = int(args.value(key("fault")).toInteger());
        fault.op = args.value(key("op")).toString();
        fault.code = int(args.value(key("code")).toInteger());
        fault.delayMs = int(args.value(key("delayMs")).toInteger());
        fault.remaining = int(args.value(key("count")).toInteger(1));
        if (fault.kind < 1 || fault.kind > 3 || fault.delayMs < 0 || fault.delayMs > 600000 ||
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
    const auto id = [&args] { return quint32(args.value(key("id")).toInteger(0)); };
    if (op == u"GetStatus") {
        results.insert(key("status"), AcqCodec::Encode(system.Status()));
        return ACQ_OK;
    }
    if (op == u"GetCurrentChromIds") {
        results.insert(key("ids"), AcqCodec::EncodeIds(system.CurrentChromIds()));
        return ACQ_OK;
    }
    if (op == u"GetCurrentUsers") {
        results.insert(key("users"), AcqCodec::EncodeTexts(system.Users()));
        return ACQ_OK;
    }
    if (op == u"ReadQueue") {
        SampleSetQueueEntries queue;
        std::optional<SampleSetQueueEntry> current;
        system.Step();
        system.ReadQueue(queue, current);
        results.insert(key("queue"), AcqCodec::Encode(queue));
        if (current)
            results.insert(key("current"), AcqCodec::Encode(*current));
        return ACQ_OK;
    }
    if (op == u"AppendEntry" || op == u"ReplaceCurrentEntry") {
        SampleSetQueueEntry entry;
        AcqCodec::Decode(args.value(key("entry")), entry);
        if (op == u"ReplaceCurrentEntry")
            return system.ReplaceCurrentEntry(entry);
        quint32 entryId = 0;
        const int rc = system.AppendEntry(entry, entryId);
        if (rc == ACQ_OK)
            results.insert(key("id"), qint64(entryId));
        return rc;
    }
    if (op == u"MoveEntry")
        return system.MoveEntry(id(), quint32(args.value(key("target")).toInteger(0)));
    if (op == u"RemoveEntry")
        return system.RemoveEntry(id());
    if (op == u"SetEntryField")
        return system.SetEntryField(id(), args.value(key("field")).toString(), args.value(key("value")));
    if (op == u"SetImmediate")
        return system.SetImmediate(args.value(key("field")).toString(),
                                   int(args.value(key("value")).toInteger()));
    if (op == u"GetCurrentSampleSetMethod") {
        quint32 methodId = 0;
        const int rc = system.CurrentMethodId(methodId);
        if (rc == ACQ_OK)
            results.insert(key("methodId"), qint64(methodId));
        return rc;
    }
    if (op == u"Pause")
        return system.Pause(args.value(key("minutes")).toDouble(-1.0));
    if (op == u"Resume")
        return system.Resume();
    if (op == u"WaitForUserIsOver")
        return system.WaitForUserIsOver();
    if (op == u"StopInjecting")
        return system.StopInjecting(int(args.value(key("type")).toInteger(-1)),
                                    args.value(key("stopFlow")).toInteger() != 0,
                                    args.value(key("clearQueue")).toInteger() != 0);
    if (op == u"SetDefaults") {
        ChromSysDefault defaults;
        AcqCodec::Decode(args.value(key("defaults")), defaults);
        system.SetDefaults(defaults);
        return ACQ_OK;
    }
    if (op == u"GetFlow") {
        results.insert(key("flow"), AcqCodec::Encode(system.GetFlow()));
        return ACQ_OK;
    }
    if (op == u"ChangeFlow") {
        OneFlow flow;
        AcqCodec::Decode(args.value(key("flow")), flow);
        return system.ChangeFlow(flow);
    }
    if (op == u"StopFlow") {
        system.StopFlow();
        return ACQ_OK;
    }
    if (op == u"SetupInstruments" || op == u"MonitorBaseline") {
        InstSetups setups;
        AcqCodec::Decode(args.value(key("setups")), setups);
        return op == u"SetupInstruments" ? system.SetupInstruments(setups) : system.MonitorBaseline(setups);
    }
    if (op == u"Inject") {
        SampleSetLine line;
        AcqCodec::Decode(args.value(key("line")), line);
        return system.Inject(line, quint32(args.value(key("instMethId")).toInteger(0)), m_user, m_project);
    }
    if (op == u"StartInject")
        return system.StartInject();
    if (op == u"GetCurrentChannels") {
        system.Step();
        results.insert(key("channels"), AcqCodec::Encode(system.CurrentChannels()));
        return ACQ_OK;
    }
    if (op == u"SetPlots") {
        PlotSettings settings;
        AcqCodec::Decode(args.value(key("settings")), settings);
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
            results.insert(key("data"), data);
        return rc;
    }
    return ACQ_BAD_MESSAGE;
}
