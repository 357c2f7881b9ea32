// SimSystem: the record of the injection in progress: its journal first, then its project.
#include "InjectionStore.h"
#include "PendingStores.h"
#include "SimSystem.h"
#include "StorageHealth.h"
#include "UseConnection.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <base/data/SqlConnection.h>
#include <model/data/acquisition/AcqStatus.h>

SqlConnection* SimSystem::database()
{
    // A connection a failed write left behind is made anew: the database may be back.
    if (!m_db && !m_project.IsEmpty())
        openProject(m_project);
    return m_db.get();
}

void SimSystem::databaseFailed(int rc)
{
    fail(QStringLiteral("the database cannot take the data (%1); it is kept and stored when it can be")
             .arg(rc));
    m_databaseFailing = true;
    m_db.reset();
}

void SimSystem::beginRecord(const SampleSetLine& line)
{
    m_record = InjectionRecord();
    m_record.project = m_project.toQString();
    m_record.systemName = m_config.name;
    m_record.setId = m_set.id;
    m_record.line = line;
    m_record.injection = m_injection;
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
    m_journaled.assign(m_record.traces.size(), 0);
    m_journal.reset();
    if (!m_context.stateFolder.isEmpty()) {
        const QString folder = QDir(m_context.stateFolder).filePath(QStringLiteral("journal"));
        QDir().mkpath(folder);
        m_journal = std::make_unique<InjectionJournal>();
        const QString path = QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                                   QStringLiteral(".kwj"));
        if (!m_journal->Create(path, m_record)) {
            reportJournal();
            // What it holds is a part of the record at most: nothing a restart could store.
            m_journal.reset();
            QFile::remove(path);
        }
    }
    m_lastFlushMs = m_cursorMs;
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
    if (m_record.HasRows())
        return 0;
    const int rc = InjectionStore::EnsureRows(m_record);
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
        m_journal->AppendValues(k, m_journaled[k], values.data() + m_journaled[k],
                                values.size() - m_journaled[k]);
        m_journaled[k] = values.size();
    }
    m_journal->SyncIfDue();
    reportJournal();
}

void SimSystem::reportJournal()
{
    if (!m_context.storage)
        return;
    if (m_journal->Error().isEmpty())
        m_context.storage->Succeeded(StorageHealth::Journal);
    else
        m_context.storage->Failed(StorageHealth::Journal,
                                  QStringLiteral("the journal of the injection in progress cannot be written "
                                                 "(%1): until it can, a crash loses what the project does "
                                                 "not hold yet")
                                      .arg(m_journal->Error()));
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
    journalNewData();
    if (m_journal && !m_endingServer) {
        m_journal->MarkEnded();
        reportJournal();
    }
    const int rc = writeData(m_endingServer ? ChromStatus::kBrokenOff : ChromStatus::kComplete);
    if (m_record.HasRows())
        for (const RecordTrace& t : m_record.traces)
            m_chromIds.push_back(t.chromId);
    if (!m_journal) {
        if (rc != 0)
            fail(QStringLiteral(
                "the injection's data could not be stored and there is no journal to keep it"));
        return;
    }
    const QString path = m_journal->Path();
    m_journal.reset();
    if (rc == 0)
        QFile::remove(path);
    else if (m_context.pending)
        m_context.pending->Store(path);
    m_databaseFailing = false; // what waits is the pending stores' now
}
