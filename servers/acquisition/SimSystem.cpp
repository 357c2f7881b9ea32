/*
 * Simulates one chromatography system by the clock: it takes sets from a queue, works through the
 * lines and injections of their methods, and stores data made by a column model. A timer and many
 * of the public calls run Step, which brings the run up to the present. An entry goes through
 * startEntry, nextInjection, beginAcquisition and finishAcquisition to finishEntry. m_cursorMs
 * holds the time the next acquisition counts from, so late ticks add no gaps. m_linePos and
 * m_injection hold the place in the set, from which a stopped set resumes.
 */
#include "SimSystem.h"

#include "InjectionStore.h"
#include "InstrumentBus.h"
#include "PendingStores.h"
#include "SetupParameters.h"
#include "SimReadings.h"
#include "UseConnection.h"

#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QUuid>
#include <base/data/Migrations.h>
#include <base/data/SqlConnection.h>
#include <cmath>
#include <cstdio>
#include <model/data/Chrom2D.h>
#include <model/data/Chrom3D.h>
#include <model/data/InjectionDB.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/ModelDb.h>
#include <model/data/ModelStatus.h>
#include <model/data/VialDB.h>
#include <model/data/acquisition/AcqStatus.h>
#include <set>

namespace {

constexpr std::uint32_t kTickMs = 1000;
// One week, 10080 minutes. Pause cuts longer requests, even an infinite one, down to this, which
// keeps the conversion to milliseconds in range.
constexpr double kMaxPauseMinutes = 7 * 24 * 60.0;
// The longest injection a line may ask for; it bounds the memory one injection's data takes.
constexpr double kMaxRunMinutes = 24 * 60.0;
// How often the data of the injection in progress is written to its project, so others can review it.
constexpr std::uint64_t kFlushMs = 30000;

bool isPump(const BusInstrument* i)
{
    return i->type->CanPump();
}

} // namespace

SimSystem::SimSystem(const ChromSysConfig& config, std::vector<BusInstrument*> instruments,
                     const RunContext& context)
    : m_config(config), m_instruments(std::move(instruments)), m_context(context)
{
    // A missing model file is no error and passes silently; only a file that exists and cannot be
    // loaded is reported.
    if (!m_context.simulationFolder.isEmpty()) {
        const QString path =
            QDir(m_context.simulationFolder).filePath(config.name.toQString() + QStringLiteral(".json"));
        QString error;
        if (QFile::exists(path) && !m_model.Load(path, &error))
            std::fprintf(stderr, "kestrawn-acqd: %s: %s; the built-in column model is used\n",
                         qPrintable(path), qPrintable(error));
    }
    // Without setups every detector counts, so there is a channel list to ask for before any
    // method has been applied.
    refreshChannels(nullptr);
    m_lastFlushMs = FrameworkClock::instance().now();
    // The tick only posts: the run moves when the posted call is delivered, which in manual-clock mode
    // happens inside AdvanceClock.
    m_timer = FrameworkClock::instance().startTimer(kTickMs, [this] {
        QMetaObject::invokeMethod(
            this, [this] { Step(); }, Qt::QueuedConnection);
    });
}

SimSystem::~SimSystem()
{
    // The timer goes first so that no new tick is posted during the teardown. Calls already posted
    // are dropped by Qt along with this object.
    FrameworkClock::instance().stopTimer(m_timer);
    // A server that ends mid-run keeps what it acquired, broken off, as a stop would.
    m_endingServer = true;
    if (m_state == SystemStatus::kInjecting || m_state == SystemStatus::kSingleInjection)
        stopNow(FrameworkClock::instance().now());
}

bool SimSystem::Uses(const BusInstrument* instrument) const
{
    return std::find(m_instruments.begin(), m_instruments.end(), instrument) != m_instruments.end();
}

void SimSystem::RemoveUser(const CString& user)
{
    // At most one entry goes, so a user who is listed twice stays listed once.
    auto it = std::find(m_users.begin(), m_users.end(), user);
    if (it != m_users.end())
        m_users.erase(it);
}

void SimSystem::fail(const QString& what)
{
    // The text stays in the status until startEntry gets the next set running and clears it.
    m_statusText = CString(what);
    std::fprintf(stderr, "kestrawn-acqd: %s: %s\n", m_config.name.GetString(), qPrintable(what));
}

// ---- channels and instruments

void SimSystem::refreshChannels(const InstSetups* setups)
{
    // The list is built aside and replaces m_channels only when it differs. PlotData turns away
    // requests with an outdated identifier, so a needless replacement would make every reader
    // fetch the channels again.
    ChannelInfos channels;
    std::map<int, int> numberOfType;
    for (const BusInstrument* i : m_instruments) {
        if (!i->type->CanDetect())
            continue;
        // With an instrument method, only the detectors it sets up acquire.
        if (setups && !setups->empty() && !setups->Find(i->type->type) &&
            i->type->kind != InstrumentKind::Simulator)
            continue;
        // Numbers the detectors of one type from 1, and only the later ones show it: channel "A"
        // of the second detector becomes "A 2". Detectors are left out by type, never singly, so
        // beginAcquisition can find the detector again by counting the same way.
        const int number = ++numberOfType[i->type->type];
        for (const InstrumentChannel& c : i->type->channels) {
            ChannelInfo info;
            info.name = CString(number > 1 ? QStringLiteral("%1 %2").arg(c.name).arg(number) : c.name);
            info.units = CString(c.units);
            info.label = info.name;
            info.low = c.low;
            info.high = c.high;
            info.instType = i->type->type;
            info.kind = c.kind;
            info.detectorType = i->type->type;
            info.detectorChannel = number;
            info.channelId = int(channels.size()) + 1;
            channels.push_back(info);
        }
    }
    // Units and limits are not compared; a change in them alone would keep the old list and its
    // identifier.
    const bool same = channels.size() == m_channels.size() &&
                      std::equal(channels.begin(), channels.end(), m_channels.begin(),
                                 [](const ChannelInfo& a, const ChannelInfo& b) {
                                     return a.name == b.name && a.instType == b.instType && a.kind == b.kind;
                                 });
    if (!same) {
        // The identifier only grows, so a request made for an earlier list is not mistaken for one
        // for this list.
        m_channels = channels;
        m_channels.identifier = ++m_channelSetId;
    }
}

int SimSystem::applySetups(const InstSetups& setups)
{
    // Checked in full before anything changes, so a refused method leaves the instruments as they were.
    struct Change
    {
        BusInstrument* instrument;
        const InstSetup* setup;
        std::map<QString, double> parameters;
    };
    // The first loop collects checked changes and the second applies them. Nothing in the second
    // can refuse, which is what makes the call all or nothing.
    std::vector<Change> changes;
    std::map<int, int> seen;
    for (BusInstrument* i : m_instruments) {
        // With two UV detectors and two UV setups, the second detector has nth = 1: the first UV
        // setup is passed over at k = 0 and the second matches at k = 1. Setups of other types do
        // not advance k, because the type is tested first. An instrument without a setup is left
        // alone.
        const int nth = seen[i->type->type]++;
        // The nth setup of the instrument's type drives the nth instrument of that type.
        int k = 0;
        for (const InstSetup& s : setups) {
            if (s.GetType() != i->type->type || k++ != nth)
                continue;
            Change change{i, &s, {}};
            // The settings the simulation acts on must be numbers; a detector's other settings (the
            // channels a GPC detector pairs with) may be text.
            std::set<QString> texts;
            if (!ReadSetupParameters(s.parameters, change.parameters, &texts))
                return ACQ_BAD_ARGUMENT;
            for (const char* setting : {"flow", "wavelength", "samplingRate", "temperature"})
                if (texts.count(QString::fromLatin1(setting)) != 0)
                    return ACQ_BAD_ARGUMENT;
            const auto value = [&change](const char* name) {
                auto it = change.parameters.find(QString::fromLatin1(name));
                return it == change.parameters.end() ? std::optional<double>()
                                                     : std::optional<double>(it->second);
            };
            // A pump is checked even when its parameters name no flow, since the setup's first
            // flow then applies; the second loop falls back in the same way.
            if (isPump(i) && !i->type->IsFlowValid(value("flow").value_or(s.flows[0])))
                return ACQ_BAD_ARGUMENT;
            // A setting the instrument cannot use is refused rather than ignored. Wavelengths from
            // 190 to 800 are accepted, both ends included.
            if (auto w = value("wavelength");
                w && (!i->type->Has(QStringLiteral("wavelength")) || *w < 190.0 || *w > 800.0))
                return ACQ_BAD_ARGUMENT;
            // Zero is refused because beginAcquisition reads a rate that is not positive as not
            // set, and takes the channel's own rate instead.
            if (auto r = value("samplingRate"); r && (!i->type->CanDetect() || !(*r > 0.0) || *r > 100.0))
                return ACQ_BAD_ARGUMENT;
            if (auto t = value("temperature");
                t && (i->type->kind != InstrumentKind::Oven || *t < i->type->oven.minTemperature ||
                      *t > i->type->oven.maxTemperature))
                return ACQ_BAD_ARGUMENT;
            changes.push_back(std::move(change));
        }
    }
    for (Change& c : changes) {
        const auto value = [&c](const char* name, double fallback) {
            auto it = c.parameters.find(QString::fromLatin1(name));
            return it == c.parameters.end() ? fallback : it->second;
        };
        BusInstrument* i = c.instrument;
        if (isPump(i))
            i->flow = value("flow", c.setup->flows[0]);
        // A setting the method does not give keeps the instrument's present value, so values carry
        // over from one method to the next.
        i->wavelength = value("wavelength", i->wavelength);
        i->samplingRate = value("samplingRate", i->samplingRate);
        i->temperature = value("temperature", i->temperature);
    }
    return ACQ_OK;
}

Flow SimSystem::GetFlow() const
{
    Flow flow;
    int number = 0;
    for (const BusInstrument* i : m_instruments) {
        if (!isPump(i))
            continue;
        OneFlow f;
        f.pumpType = i->type->type;
        // Numbers count pumps only: in a system of pump, oven, pump the last one is number 2.
        // ChangeFlow finds its pump by the same count, so both must go through m_instruments in
        // the same order.
        f.number = ++number;
        f.flowRate = i->flow;
        std::copy(std::begin(i->composition), std::end(i->composition), std::begin(f.composition));
        f.limits[0] = 0.0;
        f.limits[1] = i->type->pump.maxFlow;
        f.pressure = i->flow * i->type->pump.backPressurePerFlow;
        std::copy(std::begin(i->type->pump.flowChannels), std::end(i->type->pump.flowChannels),
                  std::begin(f.channelIds));
        flow.push_back(f);
    }
    return flow;
}

int SimSystem::ChangeFlow(const OneFlow& wanted)
{
    int number = 0;
    for (BusInstrument* i : m_instruments) {
        // The count goes up only for pumps, because the right-hand side is not evaluated for other
        // instruments.
        if (!isPump(i) || ++number != wanted.number)
            continue;
        // A pumpType of 0 leaves the type unchecked; any other value must match the pump found
        // under that number.
        if ((wanted.pumpType != 0 && wanted.pumpType != i->type->type) ||
            !i->type->IsFlowValid(wanted.flowRate))
            return ACQ_BAD_ARGUMENT;
        // The four shares must add up to 100: 60 + 40 passes, 33.3 three times gives 99.9 and is
        // refused. A reservoir the pump lacks must have a share of exactly 0. The pump is changed
        // only after these checks, so a refusal leaves flow and composition as they were.
        double total = 0.0;
        for (int c = 0; c < 4; ++c) {
            if (wanted.composition[c] < 0.0 ||
                (c >= i->type->pump.reservoirs && wanted.composition[c] != 0.0))
                return ACQ_BAD_ARGUMENT;
            total += wanted.composition[c];
        }
        if (!(std::fabs(total - 100.0) <= 1e-6)) // NaN included
            return ACQ_BAD_ARGUMENT;
        i->flow = wanted.flowRate;
        std::copy(std::begin(wanted.composition), std::end(wanted.composition), std::begin(i->composition));
        return ACQ_OK;
    }
    return ACQ_BAD_ARGUMENT;
}

void SimSystem::StopFlow()
{
    for (BusInstrument* i : m_instruments)
        if (isPump(i))
            i->flow = 0.0;
}

// ---- status and queue

SystemStatus SimSystem::Status()
{
    // The run is brought up to the present first, so the answer does not lag behind by up to a
    // tick. Asking for the status can therefore end an injection or start a set.
    Step();
    SystemStatus s;
    s.runState = m_state;
    s.waitingForUser = m_waitingForUser;
    s.paused = m_paused;
    s.busyA = m_pauseRequested;
    s.statusText = m_statusText;
    // Pending is reported while the running set cannot reach its database, and also while earlier
    // injections still wait to be stored.
    s.storeCode = m_databaseFailing || (m_context.pending && m_context.pending->Count() > 0)
                      ? ACQ_STORE_PENDING
                      : ACQ_OK;
    const std::uint64_t now = FrameworkClock::instance().now();
    if (m_current) {
        s.user = m_current->user;
        s.methodName = m_current->methodName;
        s.sampleSetName = m_current->sampleSetName;
        s.sampleSetId = m_set.id;
    } else if (m_singleLine) {
        s.secondMethodSetName = m_singleLine->methSetName;
        s.sampleSetName = m_set.name;
        s.sampleSetId = m_set.id;
    }
    if (m_current && m_linePos < m_lineOrder.size()) {
        const SampleSetLine& line = m_method->lines[std::size_t(m_lineOrder[m_linePos])];
        s.currentLine = m_lineOrder[m_linePos] + 1;
        s.currentInjection = m_injection;
        s.methodSetName = line.methSetName;
    } else if (m_singleLine) {
        s.currentLine = 1;
        s.currentInjection = m_injection;
    }
    if (m_acquisition) {
        s.runLength = m_acquisition->IsTimed() ? float(m_acquisition->RunMinutes()) : 0.0f;
        s.elapsed = float(m_acquisition->ElapsedMinutes(now));
    }
    // Remaining times, as the time-remaining bar adds them up: r3 the current injection, r2 the rest of the
    // running set, r1 the sets waiting in the queue.
    s.remaining[2] =
        m_acquisition && m_acquisition->IsTimed() ? float(m_acquisition->RunMinutes()) - s.elapsed : 0.0f;
    s.remaining[1] = 0.0f;
    if (m_current && m_method) {
        for (std::size_t p = m_linePos; p < m_lineOrder.size(); ++p) {
            const SampleSetLine& line = m_method->lines[std::size_t(m_lineOrder[p])];
            // During an acquisition m_injection is the one being made; between acquisitions it is
            // the next one. Of 5 injections with m_injection at 2, that leaves 5 - 2 = 3 after the
            // one in progress, or 5 - 1 = 4 when none is.
            int injections = std::max(1, line.injections);
            if (p == m_linePos)
                injections -= m_acquisition ? m_injection : m_injection - 1;
            // A line that does not inject has m_injection set past its count before it runs, so
            // the difference can be -1; it then counts as nothing left.
            s.remaining[1] += float(std::max(0, injections)) * float(std::max(0.0, line.runTime));
        }
    }
    s.remaining[0] = 0.0f;
    for (const SampleSetQueueEntry& e : m_queue)
        if (!e.dormant)
            s.remaining[0] += std::max(0.0f, e.estimatedTime);
    // The pump reading counts over all pumps, whereas an instrument's number starts again for each
    // type.
    int pump = 0;
    std::map<int, int> numberOfType;
    for (const BusInstrument* i : m_instruments) {
        InstStatus st;
        st.type = i->type->type;
        st.number = ++numberOfType[i->type->type];
        st.name = i->config.name.IsEmpty() ? CString(i->type->model) : i->config.name;
        if (isPump(i)) {
            st.values.emplace_back(CString("flow"), i->flow);
            st.values.emplace_back(CString("pressure"), i->flow * i->type->pump.backPressurePerFlow);
            st.values.emplace_back(CString("pump"), double(++pump));
            // Each pump's share of the work ahead, over the same times as the remaining times.
            for (int k = 0; k < 3; ++k)
                s.solvents[k].AddFlow(st.name, i->flow, i->composition, i->type->pump.reservoirs,
                                      s.remaining[k]);
        }
        // Values of -50000 or below mean that there is no wavelength to report.
        if (i->wavelength > -50000.0)
            st.values.emplace_back(CString("wavelength"), i->wavelength);
        if (i->type->kind == InstrumentKind::Oven)
            st.values.emplace_back(CString("temperature"), i->temperature);
        AppendSimReadings(*i, st);
        for (const auto& [name, value] : i->panelValues)
            st.values.emplace_back(CString(name), value);
        s.instStatuses.push_back(st);
    }
    return s;
}

void SimSystem::ReadQueue(SampleSetQueueEntries& queue, std::optional<SampleSetQueueEntry>& current) const
{
    queue.assign(m_queue.begin(), m_queue.end());
    current = m_current;
}

std::deque<SampleSetQueueEntry>::iterator SimSystem::findEntry(quint32 id)
{
    return std::find_if(m_queue.begin(), m_queue.end(),
                        [id](const SampleSetQueueEntry& e) { return e.id == id; });
}

int SimSystem::AppendEntry(SampleSetQueueEntry entry, quint32& id)
{
    if (entry.project.IsEmpty() || ModelDb::IsNull(entry.methodId))
        return ACQ_BAD_ARGUMENT;
    // The project is tried now, so that a wrong name is refused to the caller instead of leaving
    // an entry in the queue that cannot start.
    if (!canOpenProject(entry.project))
        return ACQ_NO_PROJECT;
    entry.id = id = ++m_nextEntryId;
    // An id brought along by the caller is wiped, since startEntry would take it for a broken-off
    // set and carry on with that one.
    entry.sampleSetId = GetNULL_IDENT();
    if (entry.serviceNode.IsEmpty())
        entry.serviceNode = m_defaults.serviceNode;
    if (entry.acquisitionNode.IsEmpty())
        entry.acquisitionNode = m_defaults.acquisitionNode;
    if (entry.printer.IsEmpty())
        entry.printer = m_defaults.printer;
    m_queue.push_back(entry);
    // A new entry ends the hold set by a stop of type 3. Entries made dormant by that stop stay
    // dormant until they are woken.
    m_holdQueue = false;
    // On an idle system this can start the set at once, before the caller has the answer.
    Step();
    return ACQ_OK;
}

int SimSystem::ReplaceCurrentEntry(const SampleSetQueueEntry& entry)
{
    if (!m_current)
        return ACQ_NOT_RUNNING;
    // With the same method only the entry's fields change; the lines and the place in them stay
    // untouched.
    const quint32 methodId = entry.methodId;
    if (methodId != m_current->methodId) {
        // The edited set carries on from the line it is at, with the lines of the new method.
        UseConnection use(m_db.get());
        int rc = 0;
        std::unique_ptr<Method> method = Method::FetchPoly(methodId, &rc);
        auto* sampleSetMethod = dynamic_cast<SampleSetMethod*>(method.get());
        if (!sampleSetMethod)
            return ACQ_BAD_ARGUMENT;
        // sampleSetMethod points to the same object, so method must let go of it before m_method
        // takes ownership; otherwise it would be deleted twice.
        method.release();
        m_method.reset(sampleSetMethod);
        const int at = m_linePos < m_lineOrder.size() ? m_lineOrder[m_linePos] : int(m_method->lines.size());
        m_lineOrder.clear();
        for (int i = 0; i < int(m_method->lines.size()); ++i)
            m_lineOrder.push_back(i);
        m_linePos = std::size_t(std::min<int>(at, int(m_lineOrder.size())));
        // The stored set names the method its lines now follow, to its end.
        m_set.methodId = m_method->GetId();
        m_set.methodName = m_method->GetName();
    }
    // The id and the stored set belong to the running set, not to the edit, so they outlast the
    // replacement.
    const quint32 id = m_current->id, setId = m_current->sampleSetId;
    m_current = entry;
    m_current->id = id;
    m_current->sampleSetId = setId;
    // A set paused for its edit runs on with the edited lines.
    if (m_paused || m_pauseRequested)
        Resume();
    return ACQ_OK;
}

int SimSystem::MoveEntry(quint32 id, quint32 target)
{
    auto it = findEntry(id);
    if (it == m_queue.end())
        return ACQ_NO_ENTRY;
    // Copied before the erase, which invalidates the iterator. The target is looked up afterwards,
    // so an entry moved in front of itself is not found and ends up last with ACQ_NO_ENTRY.
    const SampleSetQueueEntry entry = *it;
    m_queue.erase(it);
    // Target 1 is not looked up as an entry id but means the end of the queue.
    if (target == 1) {
        m_queue.push_back(entry);
        return ACQ_OK;
    }
    auto before = findEntry(target);
    if (before == m_queue.end()) {
        m_queue.push_back(entry); // nothing lost: the entry goes to the end
        return ACQ_NO_ENTRY;
    }
    m_queue.insert(before, entry);
    return ACQ_OK;
}

int SimSystem::RemoveEntry(quint32 id)
{
    auto it = findEntry(id);
    if (it == m_queue.end())
        return ACQ_NO_ENTRY;
    m_queue.erase(it);
    return ACQ_OK;
}

int SimSystem::SetEntryField(quint32 id, const QString& field, const QCborValue& value)
{
    auto it = findEntry(id);
    if (it == m_queue.end())
        return ACQ_NO_ENTRY;
    // The field name and the value's type must both fit; an integer for dormant, for example, is
    // refused and nothing changes.
    if (field == u"runMode" && value.isInteger())
        it->runMode = int(value.toInteger());
    else if (field == u"suitabilityMode" && value.isInteger())
        it->suitabilityMode = int(value.toInteger());
    else if (field == u"dormant" && value.isBool())
        it->dormant = value.toBool();
    else if (field == u"waitForUser" && value.isBool())
        it->waitForUser = value.toBool();
    else if (field == u"sampleSetName" && value.isString())
        it->sampleSetName = CString(value.toString());
    else
        return ACQ_BAD_ARGUMENT;
    Step(); // a dormant entry woken up may start now
    return ACQ_OK;
}

int SimSystem::SetImmediate(const QString& field, int value)
{
    if (!m_current)
        return ACQ_NOT_RUNNING;
    if (field == u"runMode")
        m_current->runMode = value;
    else if (field == u"suitabilityMode")
        m_current->suitabilityMode = value;
    else
        return ACQ_BAD_ARGUMENT;
    return ACQ_OK;
}

int SimSystem::CurrentMethodId(quint32& id) const
{
    if (!m_current || !m_method)
        return ACQ_NOT_RUNNING;
    id = m_method->GetId();
    return ACQ_OK;
}

// ---- run control

int SimSystem::Pause(double minutes)
{
    // Only a running set can pause; single injections and baseline monitoring are refused.
    if (m_state != SystemStatus::kInjecting)
        return ACQ_NOT_RUNNING;
    // Written this way round so that NaN is refused along with zero and negative times.
    if (!(minutes > 0.0))
        return ACQ_BAD_ARGUMENT;
    m_pauseMinutes = std::min(minutes, kMaxPauseMinutes);
    if (m_acquisition) {
        m_pauseRequested = true; // takes effect when the injection is complete
    } else {
        m_paused = true;
        // With no injection in progress the pause counts from now: 10 minutes set the resume time
        // 600000 ms ahead. A requested pause counts from the end of its injection instead, in
        // finishAcquisition.
        m_resumeAtMs = FrameworkClock::instance().now() + std::uint64_t(m_pauseMinutes * 60000.0);
    }
    return ACQ_OK;
}

int SimSystem::Resume()
{
    if (!m_paused && !m_pauseRequested)
        return ACQ_NOT_RUNNING;
    // If the pause had only been requested, dropping the request is enough: the injection in
    // progress goes on and the next one follows without a gap.
    m_pauseRequested = false;
    if (m_paused) {
        m_paused = false;
        // The next injection must count from now; from the old cursor it would be taken to have
        // started when the pause began.
        m_cursorMs = FrameworkClock::instance().now();
    }
    Step();
    return ACQ_OK;
}

int SimSystem::WaitForUserIsOver()
{
    if (!m_waitingForUser)
        return ACQ_NOT_RUNNING;
    m_waitingForUser = false;
    // As after a pause, the time spent waiting must not count as run time.
    m_cursorMs = FrameworkClock::instance().now();
    Step();
    return ACQ_OK;
}

int SimSystem::StopInjecting(int type, bool stopFlow, bool clearQueue)
{
    // An injection whose time is already up is completed first, so the stop does not cut it short.
    Step();
    if (type < 0 || type > 3)
        return ACQ_BAD_ARGUMENT;
    // The queue is cleared even when nothing runs, although the call then answers ACQ_NOT_RUNNING.
    if (clearQueue)
        m_queue.clear();
    if (m_state == SystemStatus::kIdle)
        return ACQ_NOT_RUNNING;
    const std::uint64_t now = FrameworkClock::instance().now();
    if (stopFlow)
        m_stopFlowAtEnd = true;
    // The hold and the dormant flags keep waiting sets from starting when this one ends. The
    // running set itself then stops after its line, as with type 2.
    if (type == 3) {
        m_holdQueue = true;
        for (SampleSetQueueEntry& e : m_queue)
            e.dormant = true;
    }
    // These states store nothing, so the acquisition is simply dropped and the stop type makes no
    // difference.
    if (m_state == SystemStatus::kBaseline || m_state == SystemStatus::kBusy) {
        m_acquisition.reset();
        m_state = SystemStatus::kIdle;
        if (m_stopFlowAtEnd)
            StopFlow();
        m_stopFlowAtEnd = false;
        return ACQ_OK;
    }
    // A single injection has no later point to stop at, and between injections there is nothing to
    // wait for, so these end at once like type 0. The Step that follows may start the next entry.
    if (type == 0 || m_state == SystemStatus::kSingleInjection || !m_acquisition) {
        stopNow(now);
        Step();
        return ACQ_OK;
    }
    m_stop = type == 1 ? StopPending::AfterInjection : StopPending::AfterLine;
    return ACQ_OK;
}

void SimSystem::stopNow(std::uint64_t now)
{
    // The data acquired so far is stored, then the set ends. A resumed set makes the cut-short injection
    // again.
    const std::size_t linePos = m_linePos;
    // finishAcquisition moves on to the next injection, so the place is put back afterwards. Cut
    // off in injection 3, the set ends with m_injection at 3 and a resume injection of 2, and
    // startEntry begins again with 3.
    const int injection = m_injection;
    if (m_acquisition)
        finishAcquisition(now);
    if (m_current) {
        m_linePos = linePos;
        m_injection = injection;
        finishEntry(false);
    } else {
        m_singleLine.reset();
        m_waitingForUser = false;
        m_state = SystemStatus::kIdle;
        m_db.reset();
    }
}

int SimSystem::SetupInstruments(const InstSetups& setups)
{
    // Step may start a waiting set, so the idle test has to come after it.
    Step();
    if (m_state != SystemStatus::kIdle)
        return ACQ_BUSY;
    if (const int rc = applySetups(setups); rc != ACQ_OK)
        return rc;
    refreshChannels(&setups);
    return ACQ_OK;
}

int SimSystem::MonitorBaseline(const InstSetups& setups)
{
    Step();
    if (m_state != SystemStatus::kIdle)
        return ACQ_BUSY;
    if (const int rc = applySetups(setups); rc != ACQ_OK)
        return rc;
    refreshChannels(&setups);
    m_state = SystemStatus::kBaseline;
    SampleSetLine none;
    // A run time of 0 makes the acquisition untimed: it goes on until StopInjecting drops it, and
    // stores nothing.
    none.runTime = 0.0f;
    beginAcquisition(none, false);
    return ACQ_OK;
}

int SimSystem::Inject(const SampleSetLine& line, quint32 instMethId, const CString& user,
                      const CString& project)
{
    Step();
    if (m_state != SystemStatus::kIdle)
        return ACQ_BUSY;
    // The run time is tested as not greater than 0, which refuses NaN too. All arguments are
    // checked before the project is opened, so a bad one leaves no connection behind.
    if (!(line.runTime > 0.0) || line.runTime > kMaxRunMinutes || line.injections < 1 || !isInjectLine(line))
        return ACQ_BAD_ARGUMENT;
    for (const BusInstrument* i : m_instruments)
        if (i->type->CanInject() && !i->type->IsVolumeValid(line.injVolume))
            return ACQ_BAD_ARGUMENT;
    if (project.IsEmpty())
        return ACQ_BAD_ARGUMENT;
    if (const int rc = openProject(project); rc != ACQ_OK)
        return rc;
    UseConnection use(m_db.get());
    m_set = SampleSetDB();
    m_set.name = line.sampleName.IsEmpty() ? CString("Single Injection") : line.sampleName;
    m_set.systemName = m_config.name;
    m_set.instMethId = instMethId;
    m_set.acquired = ModelDb::Now();
    m_set.acquiredBy = user;
    // The set is stored before the acquisition begins, because the injection's record refers to it
    // by m_set.id.
    if (m_set.Store() != 0) {
        m_db.reset();
        return ACQ_FAILED;
    }
    m_instMethId = instMethId;
    m_project = project;
    m_chromIds.clear();
    m_singleLine = line;
    m_injection = 1;
    m_state = SystemStatus::kSingleInjection;
    m_cursorMs = FrameworkClock::instance().now();
    beginAcquisition(line, true);
    return ACQ_OK;
}

int SimSystem::StartInject()
{
    // Only the second and later injections of a single line wait here; Inject starts the first one
    // itself.
    if (m_state != SystemStatus::kSingleInjection || !m_waitingForUser)
        return ACQ_NOT_RUNNING;
    m_waitingForUser = false;
    m_cursorMs = FrameworkClock::instance().now();
    beginAcquisition(*m_singleLine, true);
    return ACQ_OK;
}

int SimSystem::PlotData(const PlotSettings& settings, QByteArray& out)
{
    Step();
    // Settings made for another channel list could point to the wrong channels, so the reader has
    // to fetch the list first.
    if (settings.identifier != m_channels.identifier)
        return ACQ_PLOT_CHANNELS_CHANGED;
    if (!m_acquisition)
        return ACQ_PLOT_NO_DATA;
    // A reader whose time windows all end before the newest point is told to ask again for a later one.
    const double elapsed = m_acquisition->ElapsedMinutes(FrameworkClock::instance().now());
    // At 5 minutes elapsed, a request whose one window runs from 0 to 2 is stale, while one from 4
    // to 6 is not. A spectrum, or a window whose end is not after its start, never counts as
    // stale.
    const bool stale = std::all_of(settings.begin(), settings.end(), [elapsed](const PlotSetting& s) {
        return s.plotType != PlotSetting::kSpectrum && s.windowEnd > s.windowStart && s.windowEnd < elapsed;
    });
    // all_of is true for an empty list, so a request without settings is kept out here.
    if (!settings.empty() && stale)
        return ACQ_PLOT_REREQUEST;
    int points = 0;
    out = m_acquisition->PlotRecords(settings, &points);
    return points > 0 ? ACQ_PLOT_DATA : ACQ_PLOT_NO_DATA;
}

// ---- the run

void SimSystem::Step()
{
    // The time is read once, so that all passes judge by the same moment and the loop does not
    // chase a moving clock.
    const std::uint64_t now = FrameworkClock::instance().now();
    // Each pass settles one event (an injection's end, a pause running out, the next entry); a bound keeps
    // a method of zero-length lines from spinning.
    for (int guard = 0; guard < 100000 && stepOnce(now); ++guard) {
    }
}

bool SimSystem::stepOnce(std::uint64_t now)
{
    // True means that something was settled and another pass may find more to do; false means
    // there is nothing further until time passes or a call comes in.
    if (m_acquisition) {
        if (m_acquisition->IsTimed() && now >= m_acquisition->EndMs()) {
            // The injection ends at its planned time, not at the tick that notices it. A 10-minute
            // injection begun at 0 and noticed at 600400 ms ends at 600000, and the next one
            // counts from there.
            finishAcquisition(m_acquisition->EndMs());
            return true;
        }
        m_acquisition->AcquireUntil(now);
        // New values go to the journal on each pass, ahead of the slower periodic write to the
        // project, so the journal is the more complete of the two.
        journalNewData();
        if (m_acquisition->store && now >= m_lastFlushMs + kFlushMs) {
            m_lastFlushMs = now;
            writeData(ChromStatus::kBeingAcquired);
        }
        return false;
    }
    if (m_paused) {
        if (now < m_resumeAtMs)
            return false;
        m_paused = false;
        // The run goes on from the planned end of the pause, however late the tick comes.
        m_cursorMs = m_resumeAtMs;
        return true;
    }
    if (m_waitingForUser)
        return false;
    if (m_state == SystemStatus::kInjecting) {
        nextInjection();
        return true;
    }
    if (m_state == SystemStatus::kIdle && !m_holdQueue) {
        // Dormant entries are passed over, so a later entry can start before an earlier dormant
        // one.
        for (const SampleSetQueueEntry& e : m_queue)
            if (!e.dormant)
                return startEntry(now);
    }
    return false;
}

int SimSystem::openProject(const CString& project)
{
    // The old connection is gone even if the new one fails, so m_db is either open on this project
    // or null.
    m_db.reset();
    int rc = SqlConnection::Open(m_context.database, project.toQString(), m_db);
    // A project a newer program has migrated is not written to.
    if (rc == 0)
        rc = Migrations::Check(*m_db, Migrations::SchemaKind::Project);
    if (rc != 0) {
        m_db.reset();
        fail(QStringLiteral("project %1 cannot be opened (%2: %3)")
                 .arg(project.toQString())
                 .arg(rc)
                 .arg(SqlLastErrorText()));
        return ACQ_FAILED;
    }
    return ACQ_OK;
}

bool SimSystem::startEntry(std::uint64_t now)
{
    // stepOnce calls this only after it has seen an entry that is not dormant, so the search
    // always finds one.
    auto it =
        std::find_if(m_queue.begin(), m_queue.end(), [](const SampleSetQueueEntry& e) { return !e.dormant; });
    // A project that cannot be opened now (the database restarting, say) keeps the entry waiting.
    if (openProject(it->project) != ACQ_OK)
        return false;
    // The entry is copied before the erase makes the iterator invalid; the copy is also what goes
    // back to the front if the set cannot start for now.
    SampleSetQueueEntry entry = *it;
    m_queue.erase(it);
    UseConnection use(m_db.get());
    int rc = 0;
    std::unique_ptr<Method> method = Method::FetchPoly(entry.methodId, &rc);
    auto* sampleSetMethod = dynamic_cast<SampleSetMethod*>(method.get());
    if (!sampleSetMethod && rc != 0 && rc != MODEL_NOT_FOUND && rc != MODEL_WRONG_KIND) {
        // The database failed, not the entry: it waits for the next try.
        m_queue.push_front(entry);
        fail(QStringLiteral("the sample-set method cannot be read (%1); the set waits").arg(rc));
        m_db.reset();
        return false;
    }
    if (!sampleSetMethod) {
        // The entry is already out of the queue and is not put back, since a later try would find
        // no usable method either. Returning true lets the next entry start in the same Step.
        fail(QStringLiteral("sample-set method %1 not found in %2")
                 .arg(entry.methodId)
                 .arg(entry.project.toQString()));
        m_db.reset();
        return true;
    }
    method.release();
    m_method.reset(sampleSetMethod);
    m_lineOrder.clear();
    if (entry.lines.empty()) {
        for (int i = 0; i < int(m_method->lines.size()); ++i)
            m_lineOrder.push_back(i);
    } else {
        for (int i : entry.lines)
            if (i >= 0 && i < int(m_method->lines.size()))
                m_lineOrder.push_back(i);
    }
    m_set = SampleSetDB();
    // A set the server was running when it stopped carries on where it broke off; a resumed or reinjected
    // set adds its injections to the stored set it continues.
    const bool resumed = !ModelDb::IsNull(entry.sampleSetId) && m_set.Fetch(entry.sampleSetId) == 0;
    const bool continued =
        !resumed && !ModelDb::IsNull(entry.continueSetId) && m_set.Fetch(entry.continueSetId) == 0;
    // A stored set keeps its name, owner and acquisition date; only a new one gets them from the
    // entry.
    if (!resumed && !continued) {
        m_set = SampleSetDB();
        m_set.name = entry.sampleSetName.IsEmpty() ? m_method->GetName() : entry.sampleSetName;
        m_set.methodId = m_method->GetId();
        m_set.methodName = m_method->GetName();
        m_set.instMethId = entry.instrumentMethodId;
        m_set.systemName = m_config.name;
        m_set.acquired = ModelDb::Now();
        m_set.acquiredBy = entry.user;
    }
    // A running set is not open to being resumed; finishEntry sets the flag again if the set is
    // broken off.
    m_set.resumable = false;
    if (m_set.Store() != 0) {
        fail(QStringLiteral("the sample set cannot be stored"));
        m_method.reset();
        m_db.reset();
        // Back to the front, so the set keeps its turn and the next tick tries again.
        m_queue.push_front(entry);
        return false;
    }
    // The id travels with the entry, so that a saved queue leads back to this stored set.
    entry.sampleSetId = m_set.id;
    m_current = entry;
    m_chromIds.clear();
    m_linePos = 0;
    m_injection = 1;
    // The resume line is a position in m_lineOrder, not a line index. A set broken off at position
    // 2 with two injections made comes back at position 2 with m_injection at 3. A position past
    // the end is cut to the size, and the set then finishes on its next pass.
    m_linePos =
        entry.resumeLine > 0 ? std::size_t(std::min<int>(entry.resumeLine, int(m_lineOrder.size()))) : 0;
    // The resume injection counts the injections of the line already made.
    m_injection = entry.resumeInjection > 0 ? entry.resumeInjection + 1 : 1;
    m_state = SystemStatus::kInjecting;
    m_statusText = CString();
    m_cursorMs = now;
    // Someone already released a resumed set before it broke off, so it does not wait again; a set
    // that continues a stored one still does.
    m_waitingForUser = entry.waitForUser && !resumed;
    m_project = entry.project;
    changed();
    return true;
}

bool SimSystem::isInjectLine(const SampleSetLine& line) const
{
    return line.IsInjectSample() || line.IsInjectStandard();
}

void SimSystem::nextInjection()
{
    // This is where a set ends normally, and also where one with no lines to run ends.
    if (m_linePos >= m_lineOrder.size()) {
        finishEntry(true);
        return;
    }
    const SampleSetLine& line = m_method->lines[std::size_t(m_lineOrder[m_linePos])];
    // Reached by lines that were skipped or have no run time; finishAcquisition moves past the
    // others. A stop after the line has to be honoured in both places.
    if (m_injection > std::max(1, line.injections)) {
        ++m_linePos;
        m_injection = 1;
        if (m_stop == StopPending::AfterLine)
            finishEntry(false);
        return;
    }
    if (!isInjectLine(line)) {
        // Purges, conditioning and the like take their run time without storing anything.
        m_injection = std::max(1, line.injections) + 1;
        // m_injection is already past the count, so the run time is taken once, however many
        // injections the line names. With a run time of 0 nothing begins and the next pass goes on
        // to the next line.
        if (line.runTime > kMaxRunMinutes)
            fail(QStringLiteral("line %1: run time too long; line skipped").arg(m_lineOrder[m_linePos] + 1));
        else if (line.runTime > 0.0)
            beginAcquisition(line, false);
        return;
    }
    bool volumeOk = true;
    for (const BusInstrument* i : m_instruments)
        if (i->type->CanInject() && !i->type->IsVolumeValid(line.injVolume))
            volumeOk = false;
    if (!volumeOk || !(line.runTime > 0.0) || line.runTime > kMaxRunMinutes) {
        fail(QStringLiteral("line %1: injection volume or run time not allowed; line skipped")
                 .arg(m_lineOrder[m_linePos] + 1));
        // Moving past the count skips the whole line, not just one injection; the next pass then
        // advances m_linePos.
        m_injection = std::max(1, line.injections) + 1;
        return;
    }
    // The method set names the instrument method the data is acquired with.
    m_instMethId = m_current->instrumentMethodId;
    // Stays empty when the method set or its instrument method is not found. Empty setups change
    // no instrument and let all detectors acquire, and the data is then filed under the entry's
    // own instrument method.
    InstSetups setups;
    {
        UseConnection use(m_db.get());
        std::unique_ptr<Method> set = Method::FetchPoly(line.methSetName, Method::kMethodSet);
        if (auto* methSet = dynamic_cast<MethSet*>(set.get()); methSet && methSet->HasRealInstMeth()) {
            std::unique_ptr<Method> inst =
                Method::FetchPoly(methSet->GetInstMethName(), Method::kInstrumentMethod);
            if (auto* instMeth = dynamic_cast<InstMeth*>(inst.get())) {
                m_instMethId = instMeth->GetId();
                setups = instMeth->setups;
            }
        }
    }
    if (applySetups(setups) != ACQ_OK) {
        fail(QStringLiteral(
                 "line %1: the instrument method asks for settings the instruments cannot take; line skipped")
                 .arg(m_lineOrder[m_linePos] + 1));
        m_injection = std::max(1, line.injections) + 1;
        return;
    }
    // Must come before beginAcquisition, which makes its traces from m_channels.
    refreshChannels(&setups);
    beginAcquisition(line, true);
}

void SimSystem::beginAcquisition(const SampleSetLine& line, bool store)
{
    const bool timed = line.runTime > 0.0f;
    // An untimed acquisition has no end, so stepOnce never finishes it by itself.
    const double minutes = timed ? double(line.runTime) : std::numeric_limits<double>::infinity();
    // Without storing, all component amounts are 0, so no sample goes into the signal.
    ColumnModel::Amounts amounts = store ? m_model.AmountsFor(line.sampleName.toQString())
                                         : ColumnModel::Amounts(m_model.Components().size(), 0.0);
    ++m_acquisitionCount;
    // It starts at the cursor, which may lie before now; the next pass catches up on the points in
    // between. The count in the last argument gives each acquisition a different number, and the
    // same model seed and order give the same numbers again.
    m_acquisition =
        std::make_unique<Acquisition>(m_model, std::move(amounts), double(line.injVolume), minutes,
                                      m_cursorMs, m_model.Seed() * 7919u + m_acquisitionCount);
    m_acquisition->store = store;
    for (const ChannelInfo& info : m_channels) {
        const BusInstrument* detector = nullptr;
        int number = 0;
        for (const BusInstrument* i : m_instruments)
            if (i->type->type == info.instType && ++number == info.detectorChannel)
                detector = i;
        if (!detector)
            continue;
        for (const InstrumentChannel& c : detector->type->channels) {
            if (c.kind != info.kind)
                continue;
            Acquisition::Trace trace;
            trace.info = info;
            trace.spec = c;
            // The interval is in minutes: 5 points a second give 1 / (60 * 5) = 0.0033. A rate set
            // on the detector wins over the channel's own.
            trace.interval =
                1.0 / (60.0 * (detector->samplingRate > 0.0 ? detector->samplingRate : c.samplingRate));
            // Both ends count: 200 to 400 in steps of 2 gives 100 + 1 = 101. The small addition
            // makes up for rounding, as 0.3 / 0.1 comes out just below 3 and would be floored to
            // 2.
            if (c.kind == 3 && c.step > 0.0)
                trace.wavelengthCount = int(std::floor((c.high - c.low) / c.step + 1e-9)) + 1;
            else if (c.kind == 4 && c.high > c.low) {
                // Full scans at one value per nominal mass over the detector's range.
                trace.spec.step = 1.0;
                trace.wavelengthCount = int(std::floor(c.high - c.low + 1e-9)) + 1;
            }
            else if (detector->type->Has(QStringLiteral("wavelength")))
                trace.wavelength = detector->wavelength;
            m_acquisition->AddTrace(trace);
            break;
        }
    }
    // The traces must all be there by now, since the record copies their layout.
    if (store)
        beginRecord(line);
    changed();
}

// ---- the injection's record: journal first, then the project

SqlConnection* SimSystem::database()
{
    // A connection a failed write left behind is made anew: the database may be back.
    if (!m_db && !m_project.IsEmpty())
        openProject(m_project);
    // Null when no project is set or it cannot be opened; callers then treat the database as
    // failing and go on with the run.
    return m_db.get();
}

void SimSystem::databaseFailed(int rc)
{
    fail(QStringLiteral("the database cannot take the data (%1); it is kept and stored when it can be")
             .arg(rc));
    // The acquisition goes on. Dropping the connection makes database() open a new one at the next
    // write.
    m_databaseFailing = true;
    m_db.reset();
}

void SimSystem::beginRecord(const SampleSetLine& line)
{
    // A further injection of the line is made from the vial of the one before.
    const quint32 lineVial =
        m_injection > 1 && m_record.setId == m_set.id ? m_record.vialId : GetNULL_IDENT();
    // The old record is overwritten here, so the vial had to be taken from it beforehand.
    m_record = InjectionRecord();
    m_record.project = m_project.toQString();
    m_record.systemName = m_config.name;
    m_record.setId = m_set.id;
    m_record.line = line;
    m_record.injection = m_injection;
    m_record.vialId = lineVial;
    m_record.instMethId = m_instMethId;
    m_record.injected = ModelDb::Now();
    for (const Acquisition::Trace& t : m_acquisition->Traces()) {
        RecordTrace r;
        r.name = t.info.name;
        r.label = t.info.label;
        r.units = t.info.units;
        r.interval = t.interval;
        r.wavelengthCount = t.wavelengthCount;
        r.wavelengthStart = t.spec.low;
        r.wavelengthStep = t.spec.step;
        r.massSpectra = t.spec.kind == 4 && t.wavelengthCount > 0;
        m_record.traces.push_back(r);
    }
    // Counts, for each trace, how many values the journal already holds.
    m_journaled.assign(m_record.traces.size(), 0);
    m_journal.reset();
    if (!m_context.stateFolder.isEmpty()) {
        const QString folder = QDir(m_context.stateFolder).filePath(QStringLiteral("journal"));
        QDir().mkpath(folder);
        m_journal = std::make_unique<InjectionJournal>();
        // If the journal cannot be created the injection runs without one, and its data then
        // depends on the project alone.
        if (!m_journal->Create(QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                                     QStringLiteral(".kwj")),
                               m_record))
            m_journal.reset();
    }
    // The first periodic write is thereby due 30 seconds after the injection's start.
    m_lastFlushMs = m_cursorMs;
    // The journal comes before the database, so an injection that starts while the database is
    // down is still on disk.
    SqlConnection* db = database();
    if (!db) {
        m_databaseFailing = true;
        return;
    }
    UseConnection use(db);
    if (const int rc = ensureRows(); rc != 0)
        databaseFailed(rc);
}

int SimSystem::ensureRows()
{
    // Safe to repeat: writeData calls this each time, so rows that could not be made at the start
    // are made as soon as the database answers.
    if (m_record.HasRows())
        return 0;
    const int rc = InjectionStore::EnsureRows(m_record);
    // The ids are journaled whatever rc says, so that any rows already made stay known.
    if (m_journal)
        m_journal->AppendIds(m_record);
    return rc;
}

void SimSystem::journalNewData()
{
    if (!m_journal || !m_acquisition || !m_acquisition->store)
        return;
    const std::vector<Acquisition::Trace>& traces = m_acquisition->Traces();
    for (std::size_t k = 0; k < traces.size() && k < m_journaled.size(); ++k) {
        const std::vector<double>& values = traces[k].values;
        // Only the new tail is written: with 120 values of which 100 are journaled, 20 are
        // appended.
        m_journal->AppendValues(k, values.data() + m_journaled[k], values.size() - m_journaled[k]);
        m_journaled[k] = values.size();
    }
    m_journal->SyncIfDue();
}

int SimSystem::writeData(int status)
{
    SqlConnection* db = database();
    if (!db) {
        m_databaseFailing = true;
        return ACQ_FAILED;
    }
    UseConnection use(db);
    int rc = ensureRows();
    // The function hands out each trace in full, so one successful write makes up for earlier ones
    // that failed. It refers to m_acquisition, which must therefore live until endRecord is done.
    if (rc == 0)
        rc = InjectionStore::WriteData(
            m_record,
            [this](std::size_t k) -> const std::vector<double>& { return m_acquisition->Traces()[k].values; },
            status);
    if (rc != 0)
        databaseFailed(rc);
    else
        m_databaseFailing = false;
    return rc;
}

void SimSystem::endRecord()
{
    // The last values and the end mark reach the journal before the project is tried, so a failure
    // there loses nothing the journal holds.
    journalNewData();
    if (m_journal && !m_endingServer)
        m_journal->MarkEnded();
    const int rc = writeData(m_endingServer ? ChromStatus::kBrokenOff : ChromStatus::kComplete);
    // Without rows the traces have no chromatogram ids to note.
    if (m_record.HasRows())
        for (const RecordTrace& t : m_record.traces)
            m_chromIds.push_back(t.chromId);
    if (!m_journal) {
        if (rc != 0)
            fail(QStringLiteral(
                "the injection's data could not be stored and there is no journal to keep it"));
        return;
    }
    // The journal is closed before its file is removed or handed on. The file goes only once the
    // project has the data; otherwise the pending stores take it over.
    const QString path = m_journal->Path();
    m_journal.reset();
    if (rc == 0)
        QFile::remove(path);
    else if (m_context.pending)
        m_context.pending->Store(path);
    m_databaseFailing = false; // what waits is the pending stores' now
}

void SimSystem::changed()
{
    if (m_context.stateChanged)
        m_context.stateChanged();
}

// ---- what a restarted server restores

SampleSetQueueEntries SimSystem::SavedQueue() const
{
    SampleSetQueueEntries queue;
    if (m_current && m_method) {
        // The running set comes back first, where it broke off.
        SampleSetQueueEntry resume = *m_current;
        // The saved place is that of the injection in progress, counted as not made: in injection
        // 3 the entry says 2 were made, and the third is run again.
        resume.sampleSetId = m_set.id;
        resume.resumeLine = int(m_linePos);
        resume.resumeInjection = m_injection - 1;
        resume.dormant = false;
        queue.push_back(resume);
    }
    queue.insert(queue.end(), m_queue.begin(), m_queue.end());
    return queue;
}

void SimSystem::RestoreQueue(const SampleSetQueueEntries& queue)
{
    for (const SampleSetQueueEntry& e : queue) {
        m_queue.push_back(e);
        // New ids must not meet restored ones: after entries 4 and 9, AppendEntry gives out 10.
        m_nextEntryId = std::max(m_nextEntryId, e.id);
        if (!ModelDb::IsNull(e.sampleSetId))
            markResumable(e);
    }
}

void SimSystem::markResumable(const SampleSetQueueEntry& entry)
{
    // Uses a connection of its own and leaves m_db to the run.
    std::unique_ptr<SqlConnection> db;
    if (SqlConnection::Open(m_context.database, entry.project.toQString(), db) != 0)
        return; // the set is resumed from the queue all the same
    UseConnection use(db.get());
    SampleSetDB set;
    if (set.Fetch(entry.sampleSetId) != 0)
        return;
    // The stored set thus names where it broke off even if its entry is never run; startEntry
    // clears the flag when it is.
    set.resumable = true;
    set.resumeLine = entry.resumeLine;
    set.resumeInjection = entry.resumeInjection;
    set.Store();
}

bool SimSystem::canOpenProject(const CString& project) const
{
    // A separate connection, because openProject would replace the one a running set is using.
    std::unique_ptr<SqlConnection> db;
    return SqlConnection::Open(m_context.database, project.toQString(), db) == 0 &&
           Migrations::Check(*db, Migrations::SchemaKind::Project) == 0;
}

void SimSystem::finishAcquisition(std::uint64_t endMs)
{
    // Makes the points still missing up to the end, which is the planned end for a full injection
    // and the present for one cut short.
    m_acquisition->AcquireUntil(endMs);
    if (m_acquisition->store)
        endRecord();
    m_acquisition.reset();
    m_cursorMs = endMs;
    if (m_state == SystemStatus::kSingleInjection) {
        // With 2 injections, the first leaves m_injection at 2 and the system waits; the second
        // makes it 3, and the system goes idle.
        if (++m_injection > m_singleLine->injections) {
            m_singleLine.reset();
            m_db.reset();
            m_state = SystemStatus::kIdle;
        } else {
            m_waitingForUser = true; // the next injection starts on StartInject
        }
        return;
    }
    if (m_state != SystemStatus::kInjecting)
        return;
    ++m_injection;
    // The status names the line that comes next while the run waits between lines (paused, say). An edit of
    // the running set may have left fewer lines than the run was at.
    if (m_linePos < m_lineOrder.size()) {
        const SampleSetLine& line = m_method->lines[std::size_t(m_lineOrder[m_linePos])];
        if (m_injection > std::max(1, line.injections)) {
            ++m_linePos;
            m_injection = 1;
            if (m_stop == StopPending::AfterLine) {
                finishEntry(false);
                return;
            }
        }
    }
    // Stops are looked at before pauses, so a set with both pending ends instead of pausing.
    if (m_stop == StopPending::AfterInjection) {
        finishEntry(false);
        return;
    }
    if (m_pauseRequested) {
        m_pauseRequested = false;
        m_paused = true;
        // The pause counts from the injection's end, not from the moment it was asked for or
        // noticed.
        m_resumeAtMs = endMs + std::uint64_t(m_pauseMinutes * 60000.0);
    }
}

void SimSystem::finishEntry(bool complete)
{
    if (m_db && m_current) {
        UseConnection use(m_db.get());
        m_set.resumable = !complete;
        // -1 marks a complete set, which has no place to resume from. Otherwise m_injection is the
        // next one to make, so one less have been made.
        m_set.resumeLine = complete ? -1 : int(m_linePos);
        m_set.resumeInjection = complete ? -1 : m_injection - 1;
        if (m_set.Store() != 0)
            fail(QStringLiteral("the sample set's end cannot be recorded"));
    }
    // Back to the idle state in full: a stop, pause or place left over from this set would act on
    // the next one.
    m_acquisition.reset();
    m_current.reset();
    m_method.reset();
    m_db.reset();
    m_lineOrder.clear();
    m_linePos = 0;
    m_injection = 1;
    m_stop = StopPending::None;
    m_paused = m_pauseRequested = m_waitingForUser = false;
    m_state = SystemStatus::kIdle;
    if (m_stopFlowAtEnd)
        StopFlow();
    m_stopFlowAtEnd = false;
    // Called last, so that whoever saves the state in response sees the system idle and the set
    // gone.
    changed();
}
