#include "PendingStores.h"

#include "InjectionJournal.h"
#include "InjectionStore.h"
#include "UseConnection.h"

#include <QFile>
#include <base/data/Migrations.h>
#include <cstdio>
#include <model/data/ModelStatus.h>

namespace {

constexpr std::uint32_t kRetryTickMs = 1000;
constexpr std::uint64_t kFirstPauseMs = 1000;
constexpr std::uint64_t kLongestPauseMs = 60000;

} // namespace

PendingStores::PendingStores(SqlDatabaseLocation database) : m_database(std::move(database))
{
    m_timer = FrameworkClock::instance().startTimer(kRetryTickMs, [this] { retryDue(); });
}

PendingStores::~PendingStores()
{
    FrameworkClock::instance().stopTimer(m_timer);
}

int PendingStores::StoreJournal(const SqlDatabaseLocation& database, const QString& journalPath)
{
    InjectionJournal::Contents contents;
    if (!InjectionJournal::Load(journalPath, contents)) {
        // Nothing readable was ever written (the crash came before the record): there is nothing to keep.
        QFile::remove(journalPath);
        return 0;
    }
    std::unique_ptr<SqlConnection> db;
    int rc = SqlConnection::Open(database, contents.record.project, db);
    if (rc == 0)
        rc = Migrations::Check(*db, Migrations::SchemaKind::Project);
    if (rc != 0)
        return rc;
    UseConnection use(db.get());
    InjectionRecord& record = contents.record;
    const bool hadRows = record.HasRows();
    rc = InjectionStore::EnsureRows(record);
    // Rows made now must be found, not made twice, by the next try.
    if (!hadRows)
        InjectionJournal::AppendIdsTo(journalPath, contents);
    if (rc == 0)
        rc = InjectionStore::WriteData(
            record, [&contents](std::size_t k) -> const std::vector<double>& { return contents.values[k]; },
            contents.ended ? ChromStatus::kComplete : ChromStatus::kBrokenOff);
    if (rc == 0)
        QFile::remove(journalPath);
    return rc;
}

bool PendingStores::Store(const QString& journalPath)
{
    const int rc = StoreJournal(m_database, journalPath);
    if (rc == 0)
        return true;
    m_lastError = rc;
    std::fprintf(stderr, "kestrawn-acqd: %s waits for the database (%d)\n", qPrintable(journalPath), rc);
    const std::uint64_t now = FrameworkClock::instance().now();
    m_pending.push_back({journalPath, now + kFirstPauseMs, kFirstPauseMs});
    return false;
}

void PendingStores::retryDue()
{
    const std::uint64_t now = FrameworkClock::instance().now();
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->dueMs > now) {
            ++it;
            continue;
        }
        const int rc = StoreJournal(m_database, it->path);
        if (rc == 0) {
            it = m_pending.erase(it);
            continue;
        }
        m_lastError = rc;
        it->pauseMs = std::min(it->pauseMs * 2, kLongestPauseMs);
        it->dueMs = now + it->pauseMs;
        ++it;
    }
}
