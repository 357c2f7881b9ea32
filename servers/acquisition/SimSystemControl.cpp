// SimSystem: what clients tell a run: pause, resume, go on after a wait, stop, and single injections.
#include "DatabaseWorker.h"
#include "InstrumentBus.h"
#include "SimSystem.h"
#include "UseConnection.h"

#include <base/data/SqlConnection.h>
#include <model/data/acquisition/AcqStatus.h>

namespace {

// Turns client commands into changes of the run's state: each command checks its arguments and
// m_state, then acts at once or leaves a flag, such as m_pauseRequested or m_stop, for the moment
// the injection or line ends. Stopping also edits m_queue and withdraws an entry that is still
// starting. Inject stores its set on the database worker and starts acquiring in the callback,
// where m_generation tells whether the request still holds.
constexpr double kMaxPauseMinutes = 7 * 24 * 60.0;

// Now (0), after the injection (1), after the line (2), or after the line holding the queue (3).
constexpr bool isStopType(int type)
{
    return type >= 0 && type <= 3;
}

} // namespace

int SimSystem::Pause(double minutes)
{
    if (m_state != SystemStatus::kInjecting)
        return ACQ_NOT_RUNNING;
    // The negated comparison refuses NaN as well as zero and negative values.
    if (!(minutes > 0.0))
        return ACQ_BAD_ARGUMENT;
    m_pauseMinutes = std::min(minutes, kMaxPauseMinutes);
    if (m_acquisition) {
        m_pauseRequested = true; // takes effect when the injection is complete
    } else {
        m_paused = true;
        // The pause is timed from now, as no injection has to finish first: 1.5 minutes gives
        // 90000 ms. The cap applied above limits this to 10080 minutes.
        m_resumeAtMs = FrameworkClock::instance().now() + std::uint64_t(m_pauseMinutes * 60000.0);
    }
    return ACQ_OK;
}

int SimSystem::Resume()
{
    if (!m_paused && !m_pauseRequested)
        return ACQ_NOT_RUNNING;
    // A pause that was requested but has not begun is simply withdrawn; the cursor is moved below
    // only if the run really stood still.
    m_pauseRequested = false;
    if (m_paused) {
        m_paused = false;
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
    m_cursorMs = FrameworkClock::instance().now();
    Step();
    return ACQ_OK;
}

// Makes the same checks in the same order as StopInjecting without touching the queue or the stop
// flags, though Step() may still move the run on.
int SimSystem::CheckStop(int type)
{
    Step();
    if (!isStopType(type))
        return ACQ_BAD_ARGUMENT;
    return m_state == SystemStatus::kIdle ? ACQ_NOT_RUNNING : ACQ_OK;
}

int SimSystem::StopInjecting(int type, bool stopFlow, bool clearQueue, std::vector<CString>& cleared)
{
    Step();
    if (!isStopType(type))
        return ACQ_BAD_ARGUMENT;
    if (clearQueue) {
        for (const SampleSetQueueEntry& e : m_queue)
            cleared.push_back(e.sampleSetName);
        m_queue.clear();
    }
    // An entry whose start waits for the database is still the queue's.
    if (m_starting && (clearQueue || type == 3)) {
        if (clearQueue)
            cleared.push_back(m_starting->sampleSetName);
        else
            m_queue.push_front(*m_starting);
        m_starting.reset();
        // The start under way is disowned: its answer carries the old generation, and m_preparing
        // is freed here because nobody else will do it for a withdrawn start.
        m_preparing = false;
        ++m_generation;
    }
    // With an idle system the answer is ACQ_NOT_RUNNING even if entries were cleared or a start
    // withdrawn above; those changes stay, and `cleared` names them.
    if (m_state == SystemStatus::kIdle)
        return ACQ_NOT_RUNNING;
    const std::uint64_t now = FrameworkClock::instance().now();
    if (stopFlow)
        m_stopFlowAtEnd = true;
    if (type == 3) {
        m_holdQueue = true;
        for (SampleSetQueueEntry& e : m_queue)
            e.dormant = true;
    }
    // Neither state has a line or an injection to wait for, so every stop type ends it at once.
    if (m_state == SystemStatus::kBaseline || m_state == SystemStatus::kBusy) {
        m_acquisition.reset();
        m_state = SystemStatus::kIdle;
        if (m_stopFlowAtEnd)
            StopFlow();
        m_stopFlowAtEnd = false;
        return ACQ_OK;
    }
    // A single injection has no later line, and without an acquisition there is no injection to
    // see out, so types 1 to 3 also stop now in these cases.
    if (type == 0 || m_state == SystemStatus::kSingleInjection || !m_acquisition) {
        stopNow(now);
        Step();
        return ACQ_OK;
    }
    // Types 2 and 3 both wait for the end of the line; they differ in the queue hold set above.
    m_stop = type == 1 ? StopPending::AfterInjection : StopPending::AfterLine;
    return ACQ_OK;
}

void SimSystem::stopNow(std::uint64_t now)
{
    // The data acquired so far is stored, then the set ends. A resumed set makes the cut-short injection
    // again.
    const std::size_t linePos = m_linePos;
    // Position and injection number are saved before finishAcquisition and put back after it, so
    // finishEntry sees the set at the injection that was cut short.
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
    }
}

// Each refusal goes through `reply`, as does the final result, so a caller must not expect an
// answer by the time the call returns.
void SimSystem::Inject(const SampleSetLine& line, quint32 instMethId, const CString& user,
                       const CString& project, std::optional<SysObjSignOff::Signature> signature, Reply reply)
{
    Step();
    if (m_state != SystemStatus::kIdle || m_preparing)
        return reply(ACQ_BUSY);
    if (!(line.runTime > 0.0) || line.runTime > kMaxRunMinutes || line.injections < 1 || !isInjectLine(line))
        return reply(ACQ_BAD_ARGUMENT);
    for (const BusInstrument* i : m_instruments)
        if (i->type->CanInject() && !i->type->IsVolumeValid(line.injVolume))
            return reply(ACQ_BAD_ARGUMENT);
    if (project.IsEmpty())
        return reply(ACQ_BAD_ARGUMENT);
    SampleSetDB set;
    set.name = line.sampleName.IsEmpty() ? CString("Single Injection") : line.sampleName;
    set.systemName = m_config.name;
    set.instMethId = instMethId;
    set.acquiredBy = user;
    m_preparing = true;
    // The worker answers later; the callback compares this number with m_generation to learn
    // whether its request was overtaken.
    const unsigned generation = ++m_generation;
    m_context.worker->Run<std::pair<int, SampleSetDB>>(
        this,
        [set, project, signature, node = m_context.node](ProjectConnections& connections) mutable {
            int rc = 0;
            SqlConnection* db = connections.Project(project.toQString(), &rc);
            if (!db)
                return std::pair(int(ACQ_FAILED), set);
            UseConnection use(db);
            set.acquired = ModelDb::Now();
            // The set and the signature given for making it are kept or lost together.
            ModelDb::Transaction transaction;
            rc = transaction.Status();
            if (rc == 0)
                rc = set.Store();
            // The signature refers to set.id, so it can be stored only after the set.
            if (rc == 0 && signature)
                rc = SignedActs::StoreNaming(*db, *signature, set.id, 0, project, node);
            if (transaction.End(rc) != 0) {
                // Once the transaction has failed, an id given by Store() stands for no stored
                // row, so it is nulled before the set is handed back.
                set.id = GetNULL_IDENT();
                connections.Drop(project.toQString());
                return std::pair(int(ACQ_FAILED), set);
            }
            return std::pair(int(ACQ_OK), set);
        },
        [this, line, instMethId, project, generation, reply](std::pair<int, SampleSetDB> stored) {
            if (generation != m_generation)
                return reply(ACQ_NOT_RUNNING); // stopped meanwhile
            m_preparing = false;
            if (stored.first != ACQ_OK) {
                fail(QStringLiteral("project %1 cannot be opened or written").arg(project.toQString()));
                return reply(stored.first);
            }
            // The run's members are filled only now, after storage succeeded, so a failed store
            // leaves the previous set's values in place.
            m_set = stored.second;
            m_instMethId = instMethId;
            m_project = project;
            m_chromIds.clear();
            m_singleLine = line;
            m_injection = 1;
            m_state = SystemStatus::kSingleInjection;
            m_cursorMs = FrameworkClock::instance().now();
            beginAcquisition(line, true);
            reply(ACQ_OK);
        });
}

// Starts the single injection that waits for the user. Unlike WaitForUserIsOver, which leaves the
// next move to Step(), it begins the acquisition itself from the line Inject kept.
int SimSystem::StartInject()
{
    if (m_state != SystemStatus::kSingleInjection || !m_waitingForUser)
        return ACQ_NOT_RUNNING;
    m_waitingForUser = false;
    m_cursorMs = FrameworkClock::instance().now();
    beginAcquisition(*m_singleLine, true);
    return ACQ_OK;
}
