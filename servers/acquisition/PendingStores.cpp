/*
 * Moves injection journals into their projects' databases and tries again for as long as the
 * database fails. Store starts a try; tryStore hands StoreJournal to the worker and, on a non-zero
 * status, puts the journal in m_pending, from where the timer's retryDue takes it up again.
 * StoreJournal loads the file, storeContents settles which rows it belongs to, and storeValues
 * merges the values and disposes of the file. A result of 0 ends the tries, so it also covers
 * journals that were set aside or left where they are.
 */
#include "PendingStores.h"

#include "AcqAudit.h"
#include "DatabaseWorker.h"
#include "InjectionJournal.h"
#include "InjectionStore.h"
#include "UseConnection.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <base/data/AuditorBase.h>
#include <base/data/SqlConnection.h>
#include <cstdio>
#include <model/data/ModelStatus.h>

namespace {

// Due times are looked at once a second, so a retry can start about a second late.
constexpr std::uint32_t kRetryTickMs = 1000;
constexpr std::uint64_t kFirstPauseMs = 1000;
constexpr std::uint64_t kLongestPauseMs = 60000;

void note(const QString& path, const QString& message)
{
    std::fprintf(stderr, "kestrawn-acqd: the journal %s %s\n", qPrintable(path), qPrintable(message));
}

// Keeps a journal out of the way of the next start, never removing it.
void setAside(const QString& path, const QString& why)
{
    // QFile::rename does not overwrite, so when a file of that name exists the journal stays under
    // its own name.
    const QString kept = path + QStringLiteral(".damaged");
    note(path, QFile::rename(path, kept) ? QStringLiteral("%1; it is kept as %2").arg(why, kept)
                                         : QStringLiteral("%1; it is left where it is").arg(why));
}

std::size_t widthOf(const RecordTrace& t)
{
    return t.wavelengthCount > 0 ? std::size_t(t.wavelengthCount) : 1;
}

} // namespace

PendingStores::PendingStores(DatabaseWorker& worker, QString node) : m_worker(worker), m_node(std::move(node))
{
    // The callback holds this, so the destructor has to stop the timer.
    m_timer = FrameworkClock::instance().startTimer(kRetryTickMs, [this] { retryDue(); });
}

PendingStores::~PendingStores()
{
    FrameworkClock::instance().stopTimer(m_timer);
}

int PendingStores::breakOff(const QString& node, const InjectionRecord& record, const QString& reason)
{
    if (const int rc = InjectionStore::CheckRows(record); rc != 0)
        return rc;
    // Each chromatogram ends with the record that says why, or neither does.
    ModelDb::Transaction transaction;
    // rc carries the first failure past the remaining traces to End.
    int rc = transaction.Status();
    for (const RecordTrace& t : record.traces) {
        if (rc != 0 || ModelDb::IsNull(t.chromId))
            continue;
        rc = InjectionStore::BreakOff(t);
        AuditRecord audit;
        audit.action = AcqAudit::ChromatogramBrokenOff;
        audit.user = CString(QCoreApplication::applicationName());
        audit.station = CString(node);
        audit.project = CString(record.project);
        audit.key = AuditorBase::MakeChannelRecordKey(t.chromId);
        audit.text1 = record.systemName;
        audit.text2 = CString(reason);
        if (rc == 0)
            rc = AuditorBase::Write(*transaction.Connection(), audit);
    }
    return transaction.End(rc);
}

int PendingStores::StoreJournal(ProjectConnections& connections, const QString& node,
                                const QString& journalPath)
{
    InjectionJournal::Contents contents;
    if (!InjectionJournal::Load(journalPath, contents)) {
        note(journalPath, QStringLiteral("cannot be read; it is left where it is"));
        return 0;
    }
    InjectionRecord& record = contents.record;
    // Without a record or ids nothing says which project or rows the data belongs to.
    if (!contents.hasRecord && !contents.hasIds) {
        setAside(journalPath, QFileInfo(journalPath).size() == 0 ? QStringLiteral("is empty")
                                                                 : QStringLiteral("has no readable head"));
        return 0;
    }
    int rc = 0;
    SqlConnection* db = connections.Project(record.project, &rc);
    if (!db)
        return rc;
    // storeContents takes no connection; it works on the one made current here.
    UseConnection use(db);
    rc = storeContents(journalPath, node, contents);
    // A failure of the database, not of the journal: the next try opens the project afresh.
    if (rc != 0)
        connections.Drop(record.project);
    return rc;
}

int PendingStores::storeContents(const QString& journalPath, const QString& node,
                                 InjectionJournal::Contents& contents)
{
    InjectionRecord& record = contents.record;
    int rc = 0;
    if (!contents.hasRecord) {
        // The data cannot be placed without its record; what it was written into is ended.
        const QString reason = QStringLiteral("the journal of the injection could not be read");
        rc = breakOff(node, record, reason);
        if (rc == InjectionStore::kForeignRows)
            setAside(journalPath, QStringLiteral("has no readable head and names rows that are not its own"));
        else if (rc == 0)
            setAside(journalPath, QStringLiteral("has no readable head; its chromatograms are broken off"));
        return rc == InjectionStore::kForeignRows ? 0 : rc;
    }
    // Checked before anything is written. Foreign rows are a lasting answer, so the journal is put
    // aside, while another failure is returned for a later try.
    rc = InjectionStore::CheckRows(record);
    if (rc == InjectionStore::kForeignRows) {
        setAside(journalPath, QStringLiteral("names rows that are not its own; nothing was written"));
        return 0;
    }
    if (rc != 0)
        return rc;
    if (!record.HasRows()) {
        // The ids are appended before rc is looked at, so those the record holds after a failed
        // try are kept as well.
        rc = InjectionStore::EnsureRows(record);
        // Rows made now must be found, not made twice, by the next try.
        InjectionJournal::AppendIdsTo(journalPath, record);
        if (rc != 0)
            return rc;
    }
    return storeValues(journalPath, contents);
}

int PendingStores::storeValues(const QString& journalPath, InjectionJournal::Contents& contents)
{
    InjectionRecord& record = contents.record;
    // The rows the project holds stay as they are: the journal only adds what lies beyond them.
    std::vector<std::vector<double>> values(record.traces.size());
    bool gaps = false;
    for (std::size_t k = 0; k < record.traces.size(); ++k) {
        RecordTrace& t = record.traces[k];
        int status = 0;
        // Corrupt stored data ends the tries; another failure is returned with the journal
        // untouched.
        if (const int rc = InjectionStore::ReadStored(t, status, values[k]); rc != 0) {
            if (rc != MODEL_CORRUPT)
                return rc;
            setAside(journalPath, QStringLiteral("belongs to a chromatogram whose data cannot be read"));
            return 0;
        }
        if (status == ChromStatus::kComplete) {
            // Data stored whole is final: a journal never writes it again.
            setAside(journalPath, QStringLiteral("belongs to a finished chromatogram; nothing was written"));
            return 0;
        }
        // Counted before Extend adds the journal's values: 30 stored values at 3 wavelengths give
        // 10 rows.
        t.storedRows = values[k].size() / widthOf(t);
        contents.traces[k].Extend(values[k]);
        // Values that still stop short of the journal's end after Extend mean a hole; one such
        // trace marks the whole injection.
        gaps = gaps || values[k].size() < contents.traces[k].End();
    }
    // Complete needs both an ended journal and no hole in any trace; otherwise all its
    // chromatograms are written as broken off.
    const int rc = InjectionStore::WriteData(
        record, [&values](std::size_t k) -> const std::vector<double>& { return values[k]; },
        contents.ended && !gaps ? ChromStatus::kComplete : ChromStatus::kBrokenOff);
    if (rc != 0)
        return rc;
    QStringList damage;
    if (contents.skippedBytes > 0)
        damage << QStringLiteral("%1 bytes of it could not be read").arg(contents.skippedBytes);
    if (gaps)
        damage << QStringLiteral("values are missing from it");
    if (!damage.isEmpty())
        setAside(journalPath, damage.join(QStringLiteral(" and ")) +
                                  QStringLiteral("; what it holds beyond the project's rows was stored"));
    else
        QFile::remove(journalPath);
    return 0;
}

void PendingStores::Store(const QString& journalPath)
{
    // A pause of 0 marks the first try.
    tryStore({journalPath, 0, 0});
}

void PendingStores::tryStore(Pending pending)
{
    // A journal under way is counted here and is not in m_pending, so Count includes it and
    // retryDue cannot start it twice.
    ++m_storing;
    // The job takes copies of the node and the path, so it does not touch this object's members
    // from the worker.
    m_worker.Run<int>(
        this,
        [node = m_node, path = pending.path](ProjectConnections& connections) {
            return StoreJournal(connections, node, path);
        },
        [this, pending](int rc) mutable {
            --m_storing;
            if (rc == 0)
                return;
            // The first failure is logged, the retries after it are not.
            if (pending.pauseMs == 0)
                std::fprintf(stderr, "kestrawn-acqd: %s waits for the database (%d)\n",
                             qPrintable(pending.path), rc);
            // Pauses run 1, 2, 4, 8, 16, 32 and then 60 seconds, where doubling 32 would give 64.
            pending.pauseMs =
                pending.pauseMs == 0 ? kFirstPauseMs : std::min(pending.pauseMs * 2, kLongestPauseMs);
            pending.dueMs = FrameworkClock::instance().now() + pending.pauseMs;
            m_pending.push_back(pending);
        });
}

void PendingStores::retryDue()
{
    const std::uint64_t now = FrameworkClock::instance().now();
    // Due entries leave m_pending before any is tried, because a failed try appends to that vector
    // and would upset a loop over it.
    std::vector<Pending> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->dueMs > now) {
            ++it;
            continue;
        }
        due.push_back(*it);
        it = m_pending.erase(it);
    }
    for (const Pending& pending : due)
        tryStore(pending);
}
