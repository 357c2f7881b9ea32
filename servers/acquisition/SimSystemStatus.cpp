// SimSystem: the status its clients read, with each instrument's readings.
#include "InstrumentBus.h"
#include "PendingStores.h"
#include "SimReadings.h"
#include "SimSystem.h"
#include "StorageHealth.h"

#include <model/data/acquisition/AcqStatus.h>

SystemStatus SimSystem::Status()
{
    Step();
    SystemStatus s;
    s.runState = m_state;
    s.waitingForUser = m_waitingForUser;
    s.paused = m_paused;
    s.busyA = m_pauseRequested;
    const bool waiting =
        m_databaseFailing || m_writes > 0 || (m_context.pending && m_context.pending->Count() > 0);
    // Once the data are stored, the status no longer says they could not be.
    if (!waiting && !m_databaseText.IsEmpty() && m_statusText == m_databaseText)
        m_statusText = CString();
    s.statusText = m_statusText;
    s.storeCode = waiting ? ACQ_STORE_PENDING : ACQ_OK;
    // A disk the server cannot write to matters more than a database that waits.
    if (m_context.storage && m_context.storage->IsFailing()) {
        s.storeCode = ACQ_STORAGE_FAILED;
        s.statusText = CString(m_context.storage->Message());
    }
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
            int injections = std::max(1, line.injections);
            if (p == m_linePos)
                injections -= m_acquisition ? m_injection : m_injection - 1;
            s.remaining[1] += float(std::max(0, injections)) * float(std::max(0.0, line.runTime));
        }
    }
    s.remaining[0] = 0.0f;
    for (const SampleSetQueueEntry& e : m_queue)
        if (!e.dormant)
            s.remaining[0] += std::max(0.0f, e.estimatedTime);
    int pump = 0;
    std::map<int, int> numberOfType;
    for (const BusInstrument* i : m_instruments) {
        InstStatus st;
        st.type = i->type->type;
        st.number = ++numberOfType[i->type->type];
        st.name = i->config.name.IsEmpty() ? CString(i->type->model) : i->config.name;
        if (i->type->CanPump()) {
            st.values.emplace_back(CString("flow"), i->flow);
            st.values.emplace_back(CString("pressure"), i->flow * i->type->pump.backPressurePerFlow);
            st.values.emplace_back(CString("pump"), double(++pump));
            // Each pump's share of the work ahead, over the same times as the remaining times.
            for (int k = 0; k < 3; ++k)
                s.solvents[k].AddFlow(st.name, i->flow, i->composition, i->type->pump.reservoirs,
                                      s.remaining[k]);
        }
        if (i->wavelength > -50000.0)
            st.values.emplace_back(CString("wavelength"), i->wavelength);
        if (i->type->kind == InstrumentKind::Oven)
            st.values.emplace_back(CString("temperature"), i->temperature);
        if (i->type->CanCollect())
            st.values.emplace_back(CString("tube"), double(i->nextTube));
        AppendSimReadings(*i, st);
        for (const auto& [name, value] : i->panelValues)
            st.values.emplace_back(CString(name), value);
        s.instStatuses.push_back(st);
    }
    return s;
}
