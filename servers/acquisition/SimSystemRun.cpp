// SimSystem: the run: the queue's sets one after the other, line by line and injection by injection, on the
// framework clock.
#include "InstrumentBus.h"
#include "SimSystem.h"
#include "UseConnection.h"

#include <base/data/SqlConnection.h>
#include <cmath>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/ModelStatus.h>
#include <model/data/acquisition/AcqStatus.h>

namespace {

// How often the data of the injection in progress is written to its project, so others can review it.
constexpr std::uint64_t kFlushMs = 30000;

} // namespace

void SimSystem::Step()
{
    const std::uint64_t now = FrameworkClock::instance().now();
    // Each pass settles one event (an injection's end, a pause running out, the next entry); a bound keeps
    // a method of zero-length lines from spinning.
    for (int guard = 0; guard < 100000 && stepOnce(now); ++guard) {
    }
}

bool SimSystem::stepOnce(std::uint64_t now)
{
    if (m_acquisition) {
        if (m_acquisition->IsTimed() && now >= m_acquisition->EndMs()) {
            finishAcquisition(m_acquisition->EndMs());
            return true;
        }
        m_acquisition->AcquireUntil(now);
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
        for (const SampleSetQueueEntry& e : m_queue)
            if (!e.dormant)
                return startEntry(now);
    }
    return false;
}

bool SimSystem::startEntry(std::uint64_t now)
{
    auto it =
        std::find_if(m_queue.begin(), m_queue.end(), [](const SampleSetQueueEntry& e) { return !e.dormant; });
    // A project that cannot be opened now (the database restarting, say) keeps the entry waiting.
    if (openProject(it->project) != ACQ_OK)
        return false;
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
    m_set.resumable = false;
    if (m_set.Store() != 0) {
        fail(QStringLiteral("the sample set cannot be stored"));
        m_method.reset();
        m_db.reset();
        m_queue.push_front(entry);
        return false;
    }
    entry.sampleSetId = m_set.id;
    m_current = entry;
    m_chromIds.clear();
    m_linePos = 0;
    m_injection = 1;
    m_linePos =
        entry.resumeLine > 0 ? std::size_t(std::min<int>(entry.resumeLine, int(m_lineOrder.size()))) : 0;
    // The resume injection counts the injections of the line already made.
    m_injection = entry.resumeInjection > 0 ? entry.resumeInjection + 1 : 1;
    m_state = SystemStatus::kInjecting;
    m_statusText = CString();
    m_cursorMs = now;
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
    if (m_linePos >= m_lineOrder.size()) {
        finishEntry(true);
        return;
    }
    const SampleSetLine& line = m_method->lines[std::size_t(m_lineOrder[m_linePos])];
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
        m_injection = std::max(1, line.injections) + 1;
        return;
    }
    // The method set names the instrument method the data is acquired with.
    m_instMethId = m_current->instrumentMethodId;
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
    refreshChannels(&setups);
    beginAcquisition(line, true);
}

void SimSystem::beginAcquisition(const SampleSetLine& line, bool store)
{
    const bool timed = line.runTime > 0.0f;
    const double minutes = timed ? double(line.runTime) : std::numeric_limits<double>::infinity();
    ColumnModel::Amounts amounts = store ? m_model.AmountsFor(line.sampleName.toQString())
                                         : ColumnModel::Amounts(m_model.Components().size(), 0.0);
    ++m_acquisitionCount;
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
            trace.interval =
                1.0 / (60.0 * (detector->samplingRate > 0.0 ? detector->samplingRate : c.samplingRate));
            if (c.kind == 3 && c.step > 0.0)
                trace.wavelengthCount = int(std::floor((c.high - c.low) / c.step + 1e-9)) + 1;
            else if (c.kind == 4 && c.high > c.low) {
                // Full scans at one value per nominal mass over the detector's range.
                trace.spec.step = 1.0;
                trace.wavelengthCount = int(std::floor(c.high - c.low + 1e-9)) + 1;
            } else if (detector->type->Has(QStringLiteral("wavelength")))
                trace.wavelength = detector->wavelength;
            m_acquisition->AddTrace(trace);
            break;
        }
    }
    if (store)
        beginRecord(line);
    changed();
}

void SimSystem::finishAcquisition(std::uint64_t endMs)
{
    m_acquisition->AcquireUntil(endMs);
    if (m_acquisition->store)
        endRecord();
    m_acquisition.reset();
    m_cursorMs = endMs;
    if (m_state == SystemStatus::kSingleInjection) {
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
    if (m_stop == StopPending::AfterInjection) {
        finishEntry(false);
        return;
    }
    if (m_pauseRequested) {
        m_pauseRequested = false;
        m_paused = true;
        m_resumeAtMs = endMs + std::uint64_t(m_pauseMinutes * 60000.0);
    }
}

void SimSystem::finishEntry(bool complete)
{
    if (m_db && m_current) {
        UseConnection use(m_db.get());
        m_set.resumable = !complete;
        m_set.resumeLine = complete ? -1 : int(m_linePos);
        m_set.resumeInjection = complete ? -1 : m_injection - 1;
        if (m_set.Store() != 0)
            fail(QStringLiteral("the sample set's end cannot be recorded"));
    }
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
    changed();
}
