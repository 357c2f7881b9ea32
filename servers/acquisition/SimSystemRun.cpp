// SimSystem: the run: the queue's sets one after the other, line by line and injection by injection, on the
// framework clock.
#include "DatabaseWorker.h"
#include "InstrumentBus.h"
#include "SimSystem.h"
#include "UseConnection.h"

#include <QPointer>
#include <base/data/SqlConnection.h>
#include <cmath>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/ModelStatus.h>
#include <model/data/acquisition/AcqStatus.h>

namespace {

// How often the data of the injection in progress is written to its project, so others can review it.
constexpr std::uint64_t kFlushMs = 30000;
// How soon the end of a set the database refused is tried again.
constexpr std::uint32_t kSetEndRetryMs = 5000;

} // namespace

// What the database gave for an entry about to start.
struct SimSystem::Started
{
    int rc = 0;
    bool opened = false;  // the project could be opened
    bool missing = false; // the entry's method is not in its project
    std::shared_ptr<SampleSetMethod> method;
    SampleSetDB set;
    bool resumed = false;
};

// The instrument method a line's method set names, when it names one the project has.
struct SimSystem::Prepared
{
    bool found = false;
    quint32 instMethId = 0;
    InstSetups setups;
};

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
            flushRecord();
        }
        return false;
    }
    if (m_preparing)
        return false;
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
            if (!e.dormant) {
                startEntry(now);
                return false;
            }
    }
    return false;
}

void SimSystem::startEntry(std::uint64_t now)
{
    const auto it =
        std::find_if(m_queue.begin(), m_queue.end(), [](const SampleSetQueueEntry& e) { return !e.dormant; });
    SampleSetQueueEntry entry = *it;
    m_queue.erase(it);
    m_starting = entry;
    m_preparing = true;
    const unsigned generation = ++m_generation;
    m_context.worker->Run<Started>(
        this,
        [entry, system = m_config.name](ProjectConnections& connections) {
            Started out;
            const QString project = entry.project.toQString();
            SqlConnection* db = connections.Project(project, &out.rc);
            if (!db)
                return out;
            out.opened = true;
            UseConnection use(db);
            std::unique_ptr<Method> method = Method::FetchPoly(entry.methodId, &out.rc);
            if (auto* sampleSetMethod = dynamic_cast<SampleSetMethod*>(method.get())) {
                method.release();
                out.method.reset(sampleSetMethod);
                out.rc = 0;
            } else {
                out.missing = out.rc == 0 || out.rc == MODEL_NOT_FOUND || out.rc == MODEL_WRONG_KIND;
                if (!out.missing)
                    connections.Drop(project);
                return out;
            }
            // A set the server was running when it stopped carries on where it broke off; a resumed or
            // reinjected set adds its injections to the stored set it continues.
            out.resumed = !ModelDb::IsNull(entry.sampleSetId) && out.set.Fetch(entry.sampleSetId) == 0;
            const bool continued = !out.resumed && !ModelDb::IsNull(entry.continueSetId) &&
                                   out.set.Fetch(entry.continueSetId) == 0;
            if (!out.resumed && !continued) {
                out.set = SampleSetDB();
                out.set.name = entry.sampleSetName.IsEmpty() ? out.method->GetName() : entry.sampleSetName;
                out.set.methodId = out.method->GetId();
                out.set.methodName = out.method->GetName();
                out.set.instMethId = entry.instrumentMethodId;
                out.set.systemName = system;
                out.set.acquired = ModelDb::Now();
                out.set.acquiredBy = entry.user;
            }
            out.set.resumable = false;
            if ((out.rc = out.set.Store()) != 0)
                connections.Drop(project);
            return out;
        },
        [this, entry, generation, now](Started started) {
            entryStarted(entry, generation, now, std::move(started));
        });
}

void SimSystem::entryStarted(SampleSetQueueEntry entry, unsigned generation, std::uint64_t now,
                             Started started)
{
    if (generation != m_generation)
        return; // a stop took the entry meanwhile
    m_preparing = false;
    m_starting.reset();
    if (started.missing) {
        fail(QStringLiteral("sample-set method %1 not found in %2")
                 .arg(entry.methodId)
                 .arg(entry.project.toQString()));
        Step();
        return;
    }
    if (started.rc != 0) {
        // The database failed, not the entry: it waits for the next try, the first in the queue still.
        m_queue.push_front(entry);
        fail(
            !started.opened ? QStringLiteral("project %1 cannot be opened (%2)")
                                  .arg(entry.project.toQString())
                                  .arg(started.rc)
            : started.method
                ? QStringLiteral("the sample set cannot be stored (%1); the set waits").arg(started.rc)
                : QStringLiteral("the sample-set method cannot be read (%1); the set waits").arg(started.rc));
        return;
    }
    m_method = std::move(started.method);
    m_lineOrder.clear();
    if (entry.lines.empty()) {
        for (int i = 0; i < int(m_method->lines.size()); ++i)
            m_lineOrder.push_back(i);
    } else {
        for (int i : entry.lines)
            if (i >= 0 && i < int(m_method->lines.size()))
                m_lineOrder.push_back(i);
    }
    m_set = started.set;
    entry.sampleSetId = m_set.id;
    m_current = entry;
    m_chromIds.clear();
    m_linePos =
        entry.resumeLine > 0 ? std::size_t(std::min<int>(entry.resumeLine, int(m_lineOrder.size()))) : 0;
    // The resume injection counts the injections of the line already made.
    m_injection = entry.resumeInjection > 0 ? entry.resumeInjection + 1 : 1;
    m_state = SystemStatus::kInjecting;
    m_statusText = CString();
    m_cursorMs = now;
    m_waitingForUser = entry.waitForUser && !started.resumed;
    m_project = entry.project;
    // Each set collects into a rack of its own, from its first tube.
    for (BusInstrument* i : m_instruments)
        i->nextTube = 1;
    changed();
    Step();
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
    m_preparing = true;
    const unsigned generation = m_generation;
    m_context.worker->Run<Prepared>(
        this,
        [project = m_project.toQString(), methSetName = line.methSetName](ProjectConnections& connections) {
            Prepared out;
            int rc = 0;
            SqlConnection* db = connections.Project(project, &rc);
            if (!db)
                return out;
            UseConnection use(db);
            std::unique_ptr<Method> set = Method::FetchPoly(methSetName, Method::kMethodSet);
            if (auto* methSet = dynamic_cast<MethSet*>(set.get()); methSet && methSet->HasRealInstMeth()) {
                std::unique_ptr<Method> inst =
                    Method::FetchPoly(methSet->GetInstMethName(), Method::kInstrumentMethod);
                if (auto* instMeth = dynamic_cast<InstMeth*>(inst.get())) {
                    out.found = true;
                    out.instMethId = instMeth->GetId();
                    out.setups = instMeth->setups;
                }
            }
            return out;
        },
        [this, line, generation](Prepared prepared) {
            injectionPrepared(line, generation, std::move(prepared));
        });
}

void SimSystem::injectionPrepared(const SampleSetLine& line, unsigned generation, Prepared prepared)
{
    if (generation != m_generation)
        return; // the run ended meanwhile
    m_preparing = false;
    // A run paused meanwhile prepares the line again when it goes on.
    if (m_paused || !m_current)
        return;
    m_instMethId = prepared.found ? prepared.instMethId : m_current->instrumentMethodId;
    if (applySetups(prepared.setups) != ACQ_OK) {
        fail(QStringLiteral(
                 "line %1: the instrument method asks for settings the instruments cannot take; line skipped")
                 .arg(m_lineOrder[m_linePos] + 1));
        m_injection = std::max(1, line.injections) + 1;
        Step();
        return;
    }
    refreshChannels(&prepared.setups);
    beginAcquisition(line, true);
    Step();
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

void SimSystem::storeSetEnd(SampleSetDB set, const QString& project)
{
    m_context.worker->Run<int>(
        this,
        [set, project](ProjectConnections& connections) mutable {
            int rc = 0;
            SqlConnection* db = connections.Project(project, &rc);
            if (db) {
                UseConnection use(db);
                if ((rc = set.Store()) != 0)
                    connections.Drop(project);
            }
            return rc;
        },
        [this, set, project](int rc) {
            const CString text(QStringLiteral("the end of the sample set %1 cannot be recorded yet")
                                   .arg(set.name.toQString()));
            if (rc == 0) {
                if (m_statusText == text)
                    m_statusText = CString();
                return;
            }
            fail(text.toQString());
            // Whether the set can be resumed is data too: it is tried again until the database takes it.
            FrameworkClock::instance().startSingleShot(
                kSetEndRetryMs, [guard = QPointer<SimSystem>(this), set, project] {
                    if (guard)
                        QMetaObject::invokeMethod(
                            guard.data(),
                            [system = guard.data(), set, project] { system->storeSetEnd(set, project); },
                            Qt::QueuedConnection);
                });
        });
}

void SimSystem::finishEntry(bool complete)
{
    if (m_current) {
        m_set.resumable = !complete;
        m_set.resumeLine = complete ? -1 : int(m_linePos);
        m_set.resumeInjection = complete ? -1 : m_injection - 1;
        storeSetEnd(m_set, m_project.toQString());
    }
    ++m_generation; // what was prepared for this run is not wanted any more
    m_preparing = false;
    m_acquisition.reset();
    m_current.reset();
    m_method.reset();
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
