// SimSystem: the record of the injection in progress: its journal first, then its project, written off the
// event loop by the injection's writer.
#include "InjectionJournal.h"
#include "InjectionWriter.h"
#include "InstrumentBus.h"
#include "PendingStores.h"
#include "SimSystem.h"
#include "StorageHealth.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <model/data/acquisition/AcqStatus.h>

// Records the injection in progress in two places. beginRecord describes it, opens a journal file
// and starts an InjectionWriter; while it runs, journalNewData appends new values to the journal
// and flushRecord hands the writer all values so far; endRecord closes both. Database answers come
// back to databaseAnswered, which sets or clears the status text, and m_writes counts the writes
// not yet answered. If the last write fails, the journal goes to the pending stores.
void SimSystem::databaseAnswered(int rc)
{
    if (rc == 0) {
        // The data are stored: what said they were not is no longer so.
        if (m_databaseFailing && m_statusText == m_databaseText)
            m_statusText = CString();
        m_databaseFailing = false;
        return;
    }
    // The text is kept so that a later success can recognise its own message and clear that alone,
    // leaving the text of another fault in place.
    m_databaseText =
        CString(QStringLiteral("the database cannot take the data (%1); it is kept and stored when it can be")
                    .arg(rc));
    fail(m_databaseText.toQString());
    m_databaseFailing = true;
}

// Needs m_acquisition to exist, since the traces and the watched channel come from it. The journal
// is created before the record is moved into the writer.
void SimSystem::beginRecord(const SampleSetLine& line)
{
    InjectionRecord record;
    record.project = m_project.toQString();
    record.systemName = m_config.name;
    record.setId = m_set.id;
    record.line = line;
    record.injection = m_injection;
    record.instMethId = m_instMethId;
    record.injected = ModelDb::Now();
    // A further injection of the line is made from the vial of the one before.
    if (m_injection <= 1 || !m_lineVial || m_lineVialSet != m_set.id) {
        // The id is shared by pointer among the injections of a line. A new one is made for the
        // first injection, and also when a later one has no vial from the same set, as after a
        // resume.
        m_lineVial = std::make_shared<quint32>(GetNULL_IDENT());
        m_lineVialSet = m_set.id;
    }
    record.lineVial = m_lineVial;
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
        record.traces.push_back(r);
    }
    record.collection = collection();
    // A copy stays here for advanceRack, because the record itself moves into the writer.
    m_collection = record.collection;
    // One count per trace of the values already journaled, all starting at 0.
    m_journaled.assign(record.traces.size(), 0);
    m_journal.reset();
    // Without a state folder the injection runs with no journal, and m_journal stays null.
    if (!m_context.stateFolder.isEmpty()) {
        const QString folder = QDir(m_context.stateFolder).filePath(QStringLiteral("journal"));
        QDir().mkpath(folder);
        m_journal = std::make_shared<InjectionJournal>();
        const QString path = QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                                   QStringLiteral(".kwj"));
        if (!m_journal->Create(path, record)) {
            // Reported before the reset, because reportJournal reads the error from m_journal.
            reportJournal();
            // What it holds is a part of the record at most: nothing a restart could store.
            m_journal.reset();
            QFile::remove(path);
        }
    }
    m_lastFlushMs = m_cursorMs;
    m_writer = std::make_unique<InjectionWriter>(*m_context.worker, std::move(record), m_journal);
    // Counted up before the request and down in its callback; each writer call here keeps that
    // pairing.
    ++m_writes;
    m_writer->Begin(this, [this](int rc) {
        --m_writes;
        databaseAnswered(rc);
    });
}

void SimSystem::journalNewData()
{
    if (!m_journal || !m_acquisition || !m_acquisition->store)
        return;
    const std::vector<Acquisition::Trace>& traces = m_acquisition->Traces();
    for (std::size_t k = 0; k < traces.size() && k < m_journaled.size(); ++k) {
        const std::vector<double>& values = traces[k].values;
        // Appends only the tail: with 1200 values acquired and 1000 journaled, 200 are written
        // from offset 1000.
        m_journal->AppendValues(k, m_journaled[k], values.data() + m_journaled[k],
                                values.size() - m_journaled[k]);
        m_journaled[k] = values.size();
    }
    m_journal->SyncIfDue();
    reportJournal();
}

// Needs a journal whenever there is a storage report to make. Success is reported too, so an
// earlier failure is taken back once writing works again.
void SimSystem::reportJournal()
{
    if (!m_context.storage)
        return;
    const QString error = m_journal->Error();
    if (error.isEmpty())
        m_context.storage->Succeeded(StorageHealth::Journal);
    else
        m_context.storage->Failed(StorageHealth::Journal,
                                  QStringLiteral("the journal of the injection in progress cannot be written "
                                                 "(%1): until it can, a crash loses what the project does "
                                                 "not hold yet")
                                      .arg(error));
}

// Returns what the first collector in the instrument list is to collect, or nothing if it has no
// program or its channel is not acquired.
std::optional<FractionCollection> SimSystem::collection()
{
    const auto collector = std::find_if(m_instruments.begin(), m_instruments.end(),
                                        [](const BusInstrument* i) { return i->type->CanCollect(); });
    if (collector == m_instruments.end() || !(*collector)->program)
        return std::nullopt;
    const BusInstrument& c = **collector;
    FractionCollection out{*c.program, c.type->collector, c.nextTube, -1};
    // Collecting by time watches no channel, so the trace stays at -1, which advanceRack reads as
    // none.
    if (out.program.mode == CollectorProgram::Mode::Time)
        return out;
    // A peak is seen on a channel of single values: the one the program names, or the first.
    const std::vector<Acquisition::Trace>& traces = m_acquisition->Traces();
    // The loop ends at the first match, so a program that names no channel gets the first trace of
    // single values.
    for (std::size_t k = 0; k < traces.size() && out.trace < 0; ++k)
        if (traces[k].wavelengthCount == 0 &&
            (out.program.channel.isEmpty() || traces[k].info.name.toQString() == out.program.channel))
            out.trace = int(k);
    if (out.trace >= 0)
        return out;
    fail(QStringLiteral("the fraction collector watches channel \"%1\", which this injection does not "
                        "acquire; nothing is collected")
             .arg(out.program.channel));
    return std::nullopt;
}

// Works out from the finished data which tubes were used and sets where the next injection starts.
// It has to run while the acquisition still exists.
void SimSystem::advanceRack()
{
    if (!m_collection)
        return;
    std::vector<std::pair<std::size_t, double>> shapes;
    for (const Acquisition::Trace& t : m_acquisition->Traces())
        shapes.emplace_back(t.Points(), t.interval);
    const int watched = m_collection->trace;
    const Acquisition::Trace* trace = watched >= 0 ? &m_acquisition->Traces()[std::size_t(watched)] : nullptr;
    const std::vector<CollectedFraction> fractions =
        CollectFractions(*m_collection, trace ? trace->values : std::vector<double>(),
                         trace ? trace->interval : 0.0, RunMinutes(shapes));
    // Fractions ending in tube 8 make the next one 9; without fractions the collector stays at the
    // tube it started with.
    const int next = fractions.empty() ? m_collection->firstTube : fractions.back().tube + 1;
    for (BusInstrument* i : m_instruments)
        if (i->type->CanCollect())
            i->nextTube = next;
    // Tubes count from 1 to Tubes(): in a rack of 10, a next tube of 10 can still be filled and 11
    // means full.
    if (next > m_collection->rack.Tubes())
        fail(QStringLiteral("the fraction collector's rack is full: until the next sample set it collects "
                            "nothing"));
    // Cleared so that the same injection cannot move the rack twice.
    m_collection.reset();
}

// Copies all values, because the writer works off the event loop while the acquisition may go on
// adding to its traces.
InjectionWriter::Values SimSystem::acquiredValues() const
{
    InjectionWriter::Values values;
    for (const Acquisition::Trace& t : m_acquisition->Traces())
        values.push_back(t.values);
    return values;
}

// Hands over everything acquired so far, not just what is new since the last flush. It needs the
// writer that beginRecord made.
void SimSystem::flushRecord()
{
    ++m_writes;
    m_writer->Write(this, acquiredValues(), [this](int rc) {
        --m_writes;
        databaseAnswered(rc);
    });
}

void SimSystem::endRecord()
{
    advanceRack();
    // The last values must reach the journal before it is marked as ended and let go below.
    journalNewData();
    // When the server itself is ending, the journal is left unmarked and the chromatogram status
    // becomes kBrokenOff instead of kComplete.
    if (m_journal && !m_endingServer) {
        m_journal->MarkEnded();
        reportJournal();
    }
    // Noted before the reset, as the callback runs when m_journal may already belong to the next
    // injection.
    const bool journaled = m_journal != nullptr;
    m_journal.reset();
    ++m_writes;
    // The set's id is captured because m_set may hold another set by the time the answer comes.
    m_writer->End(this, acquiredValues(), m_endingServer ? ChromStatus::kBrokenOff : ChromStatus::kComplete,
                  [this, journaled, setId = m_set.id](const InjectionWriter::Ended& ended) {
                      --m_writes;
                      // The chromatograms of the set that runs; a late answer for a set ended since is not.
                      if (m_set.id == setId)
                          m_chromIds.insert(m_chromIds.end(), ended.chromIds.begin(), ended.chromIds.end());
                      if (ended.rc == 0) {
                          databaseAnswered(0);
                          return;
                      }
                      // Sets the failure text first; the flag is then cleared at the end of the
                      // callback, so a later success of another write does not wipe the message
                      // for data still waiting.
                      databaseAnswered(ended.rc);
                      if (!journaled)
                          fail(QStringLiteral(
                              "the injection's data could not be stored and there is no journal to keep it"));
                      else if (m_context.pending)
                          m_context.pending->Store(ended.journal);
                      // What waits is the pending stores' now.
                      m_databaseFailing = false;
                  });
    // The callback above does not use m_writer, so the member is free for the next injection
    // before the answer arrives.
    m_writer.reset();
}
